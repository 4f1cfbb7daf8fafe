#!/usr/bin/env bash
# What the game costs at rest: the window under Xvfb at 540 × 1085 and at 1080 × 2170 (opened at
# 540 × 1085 and resized at once), each from a cold start (a fresh save folder: the workshop with the
# witch, the fire, the tutorial arrow and the brew button's pulse moving) left alone, its CPU time read
# from /proc/PID/stat (all its threads) over SECONDS from its first frame, and over SECONDS more (the
# steady state, after what the start-up made ahead); once drawing only what changed and once with
# --full-redraw, alternately in the same run. Then the page in chromium (tests/web/rest_cost.mjs)
# when the browser build is there. Prints each run, the medians and their ratios.
# Usage: bench/rest_cost.sh [seconds] [runs] [auto|accelerated|software]
# BEFORE=BINARY also runs another build of the game (as it is, e.g. one from before damage was
# kept) in the same alternation; BEFORE_WEB=FOLDER does the same for the page.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bin="$here/build/release/app/potion-shop"
seconds="${1:-20}"
runs="${2:-3}"
renderer="${3:-auto}"
# shellcheck source=bench/window_display.sh
. "$here/bench/window_display.sh"
ticks=$(getconf CLK_TCK)

# CPU seconds the process has used so far (user + system, every thread).
cpu() { awk -v t="$ticks" '{ sub(/^.*\) /, ""); printf "%.3f", ($12 + $13) / t }' "/proc/$1/stat"; }

# One run: prints the share of a core used over the first stretch and over the next, in per cent.
measure() {
    local width=$1 height=$2 mode=$3 save="$work/save-$RANDOM$RANDOM"
    local extra=() program="$bin"
    [ "$mode" = full ] && extra=(--full-redraw)
    [ "$mode" = before ] && program="$BEFORE"
    POTION_REPORT_FIRST_FRAME=1 "$program" --save-dir "$save" --seed 5 --renderer "$renderer" "${extra[@]}" \
        2>"$work/err.txt" &
    game=$!
    local win
    win=$(xdotool search --sync --onlyvisible --name "Potion Shop" | head -1)
    [ "$width" = 540 ] || xdotool windowmove "$win" 0 0 windowsize "$win" "$width" "$height"
    for _ in $(seq 1 100); do
        grep -q first-frame "$work/err.txt" && break
        sleep 0.05
    done
    local c0 c1 c2 t0 t1 t2
    c0=$(cpu "$game")
    t0=$(date +%s.%N)
    sleep "$seconds"
    c1=$(cpu "$game")
    t1=$(date +%s.%N)
    sleep "$seconds"
    c2=$(cpu "$game")
    t2=$(date +%s.%N)
    kill -TERM "$game"
    wait "$game" || true
    game=""
    awk -v a="$c0" -v b="$c1" -v c="$c2" -v s="$t0" -v m="$t1" -v e="$t2" \
        'BEGIN { printf "%.2f %.2f", 100 * (b - a) / (m - s), 100 * (c - b) / (e - m) }'
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f (1/%.1f)", a / b, b / a }'; }

echo "window at rest, --renderer $renderer, % of a core (CPU time / wall time), the first $seconds s from a cold start, then the next $seconds s:"
for size in 540x1085 1080x2170; do
    w=${size%x*}
    h=${size#*x}
    : >"$work/runs.txt"
    for i in $(seq 1 "$runs"); do
        read -r dc ds <<<"$(measure "$w" "$h" damage)"
        read -r fc fs <<<"$(measure "$w" "$h" full)"
        bc=0 bs=0
        [ -n "${BEFORE:-}" ] && read -r bc bs <<<"$(measure "$w" "$h" before)"
        echo "$dc $ds $fc $fs $bc $bs" >>"$work/runs.txt"
        echo "  $size run $i: drawing what changed $dc % then $ds %; --full-redraw $fc % then $fs %${BEFORE:+; before $bc % then $bs %}"
    done
    col() { cut -d' ' -f"$1" "$work/runs.txt" | median; }
    dc=$(col 1) ds=$(col 2) fc=$(col 3) fs=$(col 4) bc=$(col 5) bs=$(col 6)
    echo "  $size median, from the cold start: $dc % against --full-redraw $fc %, ratio $(ratio "$dc" "$fc")${BEFORE:+; before $bc %, ratio $(ratio "$dc" "$bc")}"
    echo "  $size median, the next $seconds s: $ds % against --full-redraw $fs %, ratio $(ratio "$ds" "$fs")${BEFORE:+; before $bs %, ratio $(ratio "$ds" "$bs")}"
done

if [ -f "$here/build/web/index.html" ] && [ -d "$here/tests/web/node_modules" ]; then
    node "$here/tests/web/rest_cost.mjs" "$seconds" "$runs" ${BEFORE_WEB:+"$BEFORE_WEB"}
else
    echo "page: not measured (make web, then cd tests/web && npm ci)"
fi
