#!/bin/sh
# The headless binary over ten minutes of game time (36000 frames of 1/60 s), twice in one go:
#   idle   the shop with an empty shelf (the baseline of this run)
#   busy   a full shelf worked all the time: pairs dragged onto each other (equal colours merge,
#          others swap), two potions discarded and two brewed per round of 104 frames
# Prints wall time, game time per second of real time, time per frame and peak resident memory
# of each run (start-up and the script's parse included).
# Usage: bench/workshop_sim.sh [path/to/potion-shop]   (default build/release/app/potion-shop)
set -eu
bin=${1:-build/release/app/potion-shop}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
frames=36000
rounds=346  # 346 rounds of 104 frames fill the run

printf 'frames %s\n' "$frames" >"$work/idle.txt"
{
    echo "set nCoin 100000000"
    i=0; while [ $i -lt 16 ]; do echo "tap @brew"; i=$((i + 1)); done
    r=0
    while [ $r -lt $rounds ]; do
        k=0; while [ $k -lt 8 ]; do echo "drag @slot$((2 * k)) @slot$((2 * k + 1))"; k=$((k + 1)); done
        echo "drag @slot$((r % 16)) @bin"
        echo "drag @slot$(((r + 7) % 16)) @bin"
        echo "tap @brew"
        echo "tap @brew"
        r=$((r + 1))
    done
} >"$work/busy.txt"

for run in idle busy; do
    start=$(date +%s%N)
    /usr/bin/time -f '%M' -o "$work/kb" "$bin" --headless --script "$work/$run.txt" --frames "$frames" \
        --save-dir "$work/save-$run" --dump-state "$work/$run.json" >/dev/null
    end=$(date +%s%N)
    awk -v run="$run" -v ns="$((end - start))" -v kb="$(cat "$work/kb")" -v f="$frames" 'BEGIN {
        s = ns / 1e9
        printf "%-5s %6.3f s wall  %6.0f x real time  %5.2f us/frame  peak %.1f MB\n",
               run, s, (f / 60.0) / s, s * 1e6 / f, kb / 1024.0 }'
done
