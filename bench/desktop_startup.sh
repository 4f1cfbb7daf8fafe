#!/usr/bin/env bash
# Start-up time and peak memory of the desktop window, under Xvfb (no real display needed).
#   - start-up: from the moment the process is launched to its first presented frame (the game
#     prints the wall-clock time of that frame when POTION_REPORT_FIRST_FRAME=1);
#   - peak memory: the maximum resident set size of the whole run (GNU time), with the window
#     open and drawing for a few seconds before it is closed like a player would (SIGTERM arrives
#     as SDL's quit event, so the game saves and exits normally).
# Baseline for the ratio: the same measurement of a bare SDL window that only clears (sdl_window
# built on the fly), run in the same session.
# Usage: bench/desktop_startup.sh [runs] [auto|accelerated|software]   (after `cmake --build --preset release`)
# The game runs with that --renderer (default auto) and the bare window makes the same choice (for
# auto, as the game: software without trying OpenGL where /dev shows no GPU node, else not a
# software OpenGL).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bin="$here/build/release/app/potion-shop"
runs="${1:-5}"
renderer="${2:-auto}"
case "$renderer" in auto|accelerated|software) ;; *) echo "renderer: auto, accelerated or software" >&2; exit 2 ;; esac
[ -x "$bin" ] || { echo "build first: $bin missing" >&2; exit 2; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is needed (package xvfb)" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The baseline: an SDL window that presents one cleared frame, with the same renderer choice.
cat >"$work/sdl_window.c" <<'C'
#include <SDL2/SDL.h>
#include <dirent.h>
#include <errno.h>
#include <stdio.h>
#include <sys/time.h>
#include <string.h>
/* 1 when a folder holds an entry starting with one of the prefixes, 0 when not, -1 unreadable. */
static int holds(const char* dir, const char* const* prefixes, int n) {
    DIR* d = opendir(dir);
    if (!d) return errno == ENOENT ? 0 : -1;
    int found = 0;
    for (struct dirent* e; !found && (e = readdir(d));)
        for (int i = 0; i < n && !found; ++i) found = strncmp(e->d_name, prefixes[i], strlen(prefixes[i])) == 0;
    closedir(d);
    return found;
}
/* As the game's auto: a GPU's device node under /dev (or a /dev that cannot be read) means trying
   the accelerated driver; none means software straight away. */
static int gpu_nodes(void) {
    static const char* const dev[] = {"nvidia", "dxg", "mali", "kgsl", "galcore", "pvr"};
    static const char* const dri[] = {"card", "renderD"};
    if (holds("/dev", dev, 6) != 0) return 1;
    return holds("/dev/dri", dri, 2) != 0;
}
int main(int argc, char** argv) {
    const int auto_pick = argc > 1 && strcmp(argv[1], "auto") == 0;
    const int software = (argc > 1 && strcmp(argv[1], "software") == 0) || (auto_pick && !gpu_nodes());
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* w = SDL_CreateWindow("baseline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 1085, 0);
    SDL_Renderer* r = software ? NULL : SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED);
    if (r && auto_pick) {
        /* As the game's auto does: an OpenGL that runs on the CPU is not taken for a GPU. */
        typedef const unsigned char* (*GetString)(unsigned int);
        GetString get = (GetString)SDL_GL_GetProcAddress("glGetString");
        const char* gl = get && SDL_GL_GetCurrentContext() ? (const char*)get(0x1F01) : NULL;
        if (gl && (strstr(gl, "llvmpipe") || strstr(gl, "softpipe") || strstr(gl, "swrast") ||
                   strstr(gl, "Software Rasterizer"))) {
            SDL_DestroyRenderer(r);
            r = NULL;
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        }
    }
    if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    SDL_RendererInfo info;
    SDL_GetRendererInfo(r, &info);
    fprintf(stderr, "renderer=%s\n", info.name);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    struct timeval tv;
    gettimeofday(&tv, NULL);
    fprintf(stderr, "first-frame epoch_us=%lld\n", (long long)tv.tv_sec * 1000000 + tv.tv_usec);
    SDL_Event e;
    for (;;) {
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) goto done;
        SDL_Delay(16);
        SDL_RenderClear(r);
        SDL_RenderPresent(r);
    }
done:
    SDL_Quit();
    return 0;
}
C
cc -O2 "$work/sdl_window.c" -o "$work/sdl_window" $(pkg-config --cflags --libs sdl2)

# One run inside one X server: prints "startup_ms peak_kb". (A script file, not a function:
# xvfb-run is a POSIX shell script, and such shells drop exported bash functions.)
cat >"$work/measure.sh" <<'SH'
#!/usr/bin/env bash
set -euo pipefail
err="$work/err.txt"
mem="$work/mem.txt"
rm -f "$err" "$mem"
start_us=$(($(date +%s%N) / 1000))
POTION_REPORT_FIRST_FRAME=1 /usr/bin/time -f "%M" -o "$mem" "$@" 2>"$err" &
tpid=$!
for _ in $(seq 1 200); do
    grep -q "first-frame" "$err" 2>/dev/null && break
    sleep 0.05
done
sleep 3  # keep drawing for a while: the peak includes the steady state
pkill -TERM -P "$tpid" || true
wait "$tpid" || true
frame_us=$(sed -n 's/.*first-frame epoch_us=\([0-9]*\).*/\1/p' "$err" | head -1)
[ -n "$frame_us" ] || { echo "no first frame reported:" >&2; cat "$err" >&2; exit 1; }
echo "$(((frame_us - start_us) / 1000)) $(tail -1 "$mem")"
grep -o 'renderer=[a-z0-9_]*' "$err" | head -1 >&2 || true
SH
chmod +x "$work/measure.sh"
export work

div() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.4f", a / b }'; }

save="$work/save"
mkdir -p "$save"
echo "run  game_startup_ms  game_peak_MB  window_only_startup_ms  window_only_peak_MB"
for i in $(seq 1 "$runs"); do
    game=$(xvfb-run -a -s "-screen 0 1280x1400x24" "$work/measure.sh" "$bin" --save-dir "$save" --renderer "$renderer" 2>>"$work/renderers.txt")
    base=$(xvfb-run -a -s "-screen 0 1280x1400x24" "$work/measure.sh" "$work/sdl_window" "$renderer" 2>>"$work/renderers.txt")
    read -r gs gm <<<"$game"
    read -r bs bm <<<"$base"
    printf "%3d  %15d  %12.1f  %22d  %19.1f\n" "$i" "$gs" "$(div "$gm" 1024)" "$bs" "$(div "$bm" 1024)"
done | tee "$work/table.txt"
median() { cut -d' ' -f"$1" "$work/table.txt" | sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
sed 's/  */ /g; s/^ //' "$work/table.txt" >"$work/cols.txt" && mv "$work/cols.txt" "$work/table.txt"
gs=$(median 2); gm=$(median 3); bs=$(median 4); bm=$(median 5)
echo "renderers (game, bare window): $(sort "$work/renderers.txt" | uniq -c | tr '\n' ' ')"
printf "median of %d, --renderer %s: start-up %d ms (target <= 100), peak %.1f MB; bare SDL window %d ms, %.1f MB; ratio start-up %.2f (target <= 2.5), memory %.2f\n" \
    "$runs" "$renderer" "$gs" "$gm" "$bs" "$bm" "$(div "$gs" "$bs")" "$(div "$gm" "$bm")"
