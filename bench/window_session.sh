#!/usr/bin/env bash
# A scripted window session at 1080 × 2170 under Xvfb, driven from outside with xdotool: for 20 s
# the three menu pages open and close in turn every 500 ms and the brew button is pressed between
# them (a brew, or the message popup once the coins run out), while the game writes its frame
# times (--frame-times). Prints the first round apart, from the cold start on (the first frame, the
# resize to 1080 × 2170 and every page's first opening: no frame may take over 33 ms), then the 50th,
# 99th percentile and worst frame of the rounds after it.
# Usage: bench/window_session.sh [auto|accelerated|software] [seconds]
# KEEP_FRAMES=FILE keeps the game's frame-time file (warm-up included) for a closer look.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bin="$here/build/release/app/potion-shop"
renderer="${1:-auto}"
seconds="${2:-20}"
# shellcheck source=bench/window_display.sh
. "$here/bench/window_display.sh"
POTION_REPORT_FIRST_FRAME=1 "$bin" --save-dir "$work/save" --seed 5 --renderer "$renderer" --frame-times "$work/frames.txt" 2>"$work/err.txt" &
game=$!
win=$(xdotool search --sync --onlyvisible --name "Potion Shop" | head -1)
xdotool windowmove "$win" 0 0 windowsize "$win" 1080 2170
sleep 1
# Window points of the canvas (1080 × 2170, origin at its centre, y up).
at() { echo "$((540 + $1)) $((1085 - $2))"; }
click() {
    # shellcheck disable=SC2046
    xdotool mousemove --window "$win" $(at "$1" "$2") click 1
}
menus=(-360 0 360)
cycle() {
    for m in "${menus[@]}"; do
        click "$m" -845; sleep 0.5   # the page bounces open
        click "$m" -845; sleep 0.5   # and closes
        click 0 -560; sleep 0.5      # brew, or the message popup
    done
}
cycle  # the first round: every page's first frames
warm=$(wc -l <"$work/frames.txt")
end=$((SECONDS + seconds))
while [ "$SECONDS" -lt "$end" ]; do cycle; done
kill -TERM "$game"
wait "$game" || true
game=""
[ -n "${KEEP_FRAMES:-}" ] && cp "$work/frames.txt" "$KEEP_FRAMES"
size=$(grep -o 'renderer=[a-z0-9_]*' "$work/err.txt" | head -1 || true)
head -n "$warm" "$work/frames.txt" | awk '{print $2}' | sort -n >"$work/first.txt"
tail -n +"$((warm + 1))" "$work/frames.txt" | awk '{print $2}' | sort -n >"$work/ms.txt"
n=$(wc -l <"$work/ms.txt")
[ "$n" -gt 0 ] || { echo "no frames recorded" >&2; cat "$work/err.txt" >&2; exit 1; }
pick() { sed -n "$(awk -v n="$(wc -l <"$2")" -v p="$1" 'BEGIN { i = int(n * p + 0.999); if (i < 1) i = 1; print i }')p" "$2"; }
slowest=$(head -n "$warm" "$work/frames.txt" | awk '$2 > 33 { printf " %d (%.1f ms)", $1, $2 }')
printf "window session --renderer %s %s, first round from the cold start: %d frames, median %.2f ms, p99 %.2f ms, worst %.2f ms (target <= 33)%s\n" \
    "$renderer" "$size" "$warm" "$(pick 0.5 "$work/first.txt")" "$(pick 0.99 "$work/first.txt")" "$(tail -1 "$work/first.txt")" \
    "${slowest:+; frames over 33 ms:$slowest}"
printf "window session --renderer %s %s: %d frames after the first round, median %.2f ms, p99 %.2f ms (target <= 16.7), worst %.2f ms (target <= 33)\n" \
    "$renderer" "$size" "$n" "$(pick 0.5 "$work/ms.txt")" "$(pick 0.99 "$work/ms.txt")" "$(tail -1 "$work/ms.txt")"
