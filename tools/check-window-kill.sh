#!/usr/bin/env bash
# A window session killed mid-play still serves a bug report: under Xvfb, xdotool brews and merges,
# takes the focus away (the game saves, as when the player switches apps), plays on, and the window
# is killed with SIGKILL a second and a half later. The session the window kept by itself (no
# --record) in SaveData.sessions/ has no end line; it must replay headless to its last checkpoint,
# say so, and leave the 19 save files the killed window left.
#   tools/check-window-kill.sh [BINARY] [WORK_FOLDER]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="${1:-$root/build/release/app/potion-shop}"
work="${2:-$(mktemp -d)}"
[ -x "$bin" ] || { echo "window kill: no binary at $bin" >&2; exit 2; }
command -v Xvfb >/dev/null && command -v xdotool >/dev/null ||
    { echo "window kill: Xvfb and xdotool are needed (tools/install-deps.sh)" >&2; exit 2; }
rm -rf "$work"
mkdir -p "$work"
xvfb=""
game=""
cleanup() {
    [ -n "$game" ] && kill "$game" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1400x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")"

# As tools/check-window-replay.sh runs the window (see there for the sanitizers' leak suppression).
echo "leak:libdbus-1.so" >"$work/lsan.supp"
LSAN_OPTIONS="suppressions=$work/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" SDL_AUDIODRIVER=dummy "$bin" --assets "$root/assets" --save-dir "$work/played/SaveData" --renderer software 2>"$work/window.log" &
game=$!
wid="$(xdotool search --sync --onlyvisible --name 'Potion Shop' | head -1)"
xdotool windowfocus --sync "$wid" 2>/dev/null || true
sleep 1

. "$root/tools/window_input.sh"

for _ in 1 2 3 4 5 6 7 8; do tap 0 -560; done  # brew
drag -245 524 -80 524                           # slot 0 onto slot 1: a merge or a swap
drag 85 524 250 524                             # slot 2 onto slot 3
drag -80 524 250 524                            # and the two results
# The focus to the root window (the one window at depth 0): the game is paused and saves; then
# back, and play on.
xdotool windowfocus --sync "$(xdotool search --maxdepth 0 --name '' | head -1)" 2>/dev/null || true
sleep 0.5
xdotool windowfocus --sync "$wid" 2>/dev/null || true
sleep 0.5
for _ in 1 2 3; do tap 0 -560; done
drag -245 524 -80 524
sleep 1.5
kill -KILL "$game"
wait "$game" 2>/dev/null || true
game=""

kept="$(ls "$work/played/SaveData.sessions"/potion-shop-*.rec 2>/dev/null || true)"
[ -n "$kept" ] && [ "$(printf '%s\n' "$kept" | wc -l)" -eq 1 ] ||
    { echo "window kill: not one session kept beside the save folder: '$kept'" >&2; exit 1; }
! grep -q '^end ' "$kept" || { echo "window kill: a killed window's session has an end line" >&2; exit 1; }
grep -q ' pause$' "$kept" ||
    { echo "window kill: the focus loss did not reach the game: no save pass mid-session" >&2; exit 1; }
"$bin" --headless --assets "$root/assets" --replay "$kept" --save-dir "$work/replayed/SaveData" \
    --dump-state "$work/replay.json" 2>"$work/replay.log" ||
    { echo "window kill: the kept session does not replay" >&2; cat "$work/replay.log" >&2; exit 1; }
grep -q "the session was cut off at frame [0-9]*; replayed to there" "$work/replay.log" ||
    { echo "window kill: the replay did not say where the session was cut off" >&2; cat "$work/replay.log" >&2; exit 1; }
last="$(grep '^check ' "$kept" | tail -1 | cut -d' ' -f2)"
python3 - "$work/replay.json" "$last" <<'EOF'
import json, sys
state, last = json.load(open(sys.argv[1])), int(sys.argv[2])
problems = []
if state["frame"] != last: problems.append(f"replayed to frame {state['frame']}, the last checkpoint is {last}")
if state["nMakePrice"] <= 100: problems.append("nothing was brewed")
if problems:
    print("window kill: " + "; ".join(problems), file=sys.stderr)
    sys.exit(1)
EOF
[ "$(ls "$work/played/SaveData"/*.df | wc -l)" -eq 19 ] || { echo "window kill: the window left no save pass" >&2; exit 1; }
for f in "$work/played/SaveData"/*.df; do
    cmp -s "$f" "$work/replayed/SaveData/$(basename "$f")" ||
        { echo "window kill: $(basename "$f") differs from the killed window's" >&2; exit 1; }
done
echo "window kill: the kept session ($(wc -c <"$kept") bytes) replays to frame $last, its last checkpoint," \
    "with the 19 save files the killed window left"
