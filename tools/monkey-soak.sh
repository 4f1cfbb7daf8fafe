#!/usr/bin/env bash
# Long random play under the address and undefined-behaviour sanitizers: HOURS hours of game time,
# played as runs of HOURS_PER_RUN hours (seeds FIRST_SEED, FIRST_SEED+1, ...), each on its own fresh
# save folder, JOBS runs at a time. Prints each run and the totals: moves (actions), restarts,
# invariant failures, crashes (a signal, an exit status other than 0 or 3, or a sanitizer report).
# Exits non-zero when anything failed. A failing run replays exactly with the command it prints.
#   usage: tools/monkey-soak.sh [HOURS] [HOURS_PER_RUN] [FIRST_SEED]
#   environment: JOBS (default 3), POTION_BINARY (default the sanitizer build's potion-shop)
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
hours="${1:-10}"
per_run="${2:-1}"
first_seed="${3:-1}"
jobs="${JOBS:-3}"
binary="${POTION_BINARY:-$root/build/asan/app/potion-shop}"
if [ "$binary" = "$root/build/asan/app/potion-shop" ]; then
    (cd "$root" && cmake --preset asan >/dev/null && cmake --build --preset asan -j "$jobs" --target potion-shop >/dev/null) ||
        { echo "monkey-soak: the sanitizer build failed" >&2; exit 2; }
fi
[ -x "$binary" ] || { echo "monkey-soak: no binary at $binary" >&2; exit 2; }
runs=$(( (hours + per_run - 1) / per_run ))
frames=$(( per_run * 3600 * 60 ))
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

play() {  # one run: seed; writes $work/<seed>.err and $work/<seed>.status
    local seed=$1
    local start=$SECONDS
    /usr/bin/time -f "peak_kb %M" -o "$work/$seed.time" \
        "$binary" --headless --monkey "$seed" --frames "$frames" --save-dir "$work/save-$seed/SaveData" \
        >/dev/null 2>"$work/$seed.err"
    echo "$? $((SECONDS - start))" > "$work/$seed.status"
}

echo "monkey soak: $hours h of game time, $runs runs of $per_run h ($frames frames), $jobs at a time, $binary"
begin=$SECONDS
for ((i = 0; i < runs; ++i)); do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
    play $((first_seed + i)) &
done
wait

moves=0 restarts=0 failures=0 crashes=0
for ((i = 0; i < runs; ++i)); do
    seed=$((first_seed + i))
    read -r status seconds < "$work/$seed.status"
    summary=$(grep -m1 '^monkey: seed ' "$work/$seed.err")
    peak=$(awk '$1 == "peak_kb" {printf "%.1f MB", $2 / 1024}' "$work/$seed.time" 2>/dev/null)
    sanitizer=$(grep -cE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$work/$seed.err")
    m=$(sed -n 's/.* frames, \([0-9]*\) moves, \([0-9]*\) restarts.*/\1/p' <<<"$summary")
    r=$(sed -n 's/.* frames, \([0-9]*\) moves, \([0-9]*\) restarts.*/\2/p' <<<"$summary")
    moves=$((moves + ${m:-0}))
    restarts=$((restarts + ${r:-0}))
    if [ "$status" -eq 0 ] && [ "$sanitizer" -eq 0 ]; then
        echo "  seed $seed: ${m} moves, ${r} restarts, ${seconds} s, peak ${peak}"
    elif [ "$status" -eq 3 ] && [ "$sanitizer" -eq 0 ]; then
        failures=$((failures + 1))
        echo "  seed $seed: INVARIANT: $(grep -m1 '^monkey: invariant' "$work/$seed.err")"
    else
        crashes=$((crashes + 1))
        echo "  seed $seed: CRASH (exit $status, $sanitizer sanitizer reports); last lines:"
        tail -n 15 "$work/$seed.err" | sed 's/^/      /'
    fi
    if [ "$status" -ne 0 ] || [ "$sanitizer" -ne 0 ]; then
        echo "      replay: $binary --headless --monkey $seed --frames $frames --save-dir /tmp/replay-$seed/SaveData"
    fi
done
echo "total: $hours h of game time in $((SECONDS - begin)) s: $moves actions, $restarts restarts," \
     "$failures invariant failures, $crashes crashes"
[ "$failures" -eq 0 ] && [ "$crashes" -eq 0 ]
