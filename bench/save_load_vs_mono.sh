#!/usr/bin/env bash
# Times our full 19-file save and load passes (bench_save_load: whole passes, swapped in) and the
# same passes done by Mono's BinaryFormatter, in the same run and on the same disk, and prints the
# ratios ours / Mono. Targets: save <= 0.5, load <= 0.2. Needs the release build, mcs and mono.
# The disk is shared and its write-back makes single runs noisy, so the two sides take turns for
# ROUNDS rounds and the script reports each round and the median ratio.
#   usage: bench/save_load_vs_mono.sh [ROUNDS] [MONO_PASSES_PER_ROUND]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bench="$root/build/release/bench/bench_save_load"
rounds="${1:-5}"
passes="${2:-300}"
if [ ! -x "$bench" ]; then
    cmake --preset release >/dev/null
    cmake --build --preset release -j3 --target bench_save_load >/dev/null
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mcs -nologo -optimize+ -out:"$work/SaveLoadBench.exe" "$root/bench/save_load_mono.cs"

benchmarks=(BM_SaveAll_AsInPlay BM_SaveAll_EveryFileChanged BM_SaveAll_AfterPlay BM_SaveAll_Unchanged
            BM_Load BM_Floor_FolderSwap19)
labels=("save, as in play (passes apart)" "save back to back, all changed" "save back to back, 6 changed"
        "save back to back, none changed" "load (19 files)" "floor: bare folder swap, 19 files")
targets=(0.5 - - - 0.2 -)
: > "$work/ratios"
for ((r = 1; r <= rounds; ++r)); do
    sync  # each side starts with the disk quiet
    mono_out="$(cd "$work" && mono SaveLoadBench.exe "$work/mono-save" "$passes" 1)"
    mono_save=$(awk '$1 == "save_us" {print $2}' <<<"$mono_out")
    mono_load=$(awk '$1 == "load_us" {print $2}' <<<"$mono_out")
    sync
    # TMPDIR puts our passes on the same file system as Mono's.
    TMPDIR="$work" "$bench" --benchmark_min_time=0.3 --benchmark_format=csv 2>/dev/null > "$work/ours.csv"
    line="round $r: Mono save $mono_save us, load $mono_load us; ours"
    for i in "${!benchmarks[@]}"; do
        us=$(awk -F, -v name="\"${benchmarks[$i]}\"" '$1 == name {print $3}' "$work/ours.csv")
        base=$mono_save
        [ "${benchmarks[$i]}" = BM_Load ] && base=$mono_load
        ratio=$(awk -v o="$us" -v m="$base" 'BEGIN {printf "%.3f", o / m}')
        echo "$i $ratio" >> "$work/ratios"
        line+=" $(printf '%.0f' "$us")"
    done
    echo "$line us"
done

echo "median ratio ours / Mono over $rounds rounds:"
for i in "${!benchmarks[@]}"; do
    median=$(awk -v k="$i" '$1 == k {print $2}' "$work/ratios" | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}')
    if [ "${benchmarks[$i]}" = BM_Floor_FolderSwap19 ]; then
        printf '  %-36s %s  (system calls only: no serializing, no flush)\n' "${labels[$i]}:" "$median"
    elif [ "${targets[$i]}" = - ]; then
        printf '  %-36s %s  (each pass waits for the last one'"'"'s flush)\n' "${labels[$i]}:" "$median"
    else
        printf '  %-36s %s  (target <= %s)\n' "${labels[$i]}:" "$median" "${targets[$i]}"
    fi
done
