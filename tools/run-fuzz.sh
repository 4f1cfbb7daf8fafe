#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (address and undefined-behaviour sanitizers) and runs each
# one for a bounded time on a seed corpus. Exits non-zero when a target crashes, leaks or hangs.
#   FUZZ_SECONDS  run time per target (default 60)
#   FUZZ_WORKERS  parallel fuzzing processes per target (default 1), each for FUZZ_SECONDS on the
#                 same corpus folder (new inputs of one are picked up by the others)
# A long run, e.g. FUZZ_WORKERS=8 FUZZ_SECONDS=600 tools/run-fuzz.sh, prints each target's executions.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build/fuzz"
seconds="${FUZZ_SECONDS:-60}"
workers="${FUZZ_WORKERS:-1}"
for v in "$seconds" "$workers"; do
    [[ "$v" =~ ^[1-9][0-9]{0,6}$ ]] || { echo "FUZZ_SECONDS and FUZZ_WORKERS take a positive whole number, not '$v'" >&2; exit 2; }
done
mkdir -p "$out"

flags=(-std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I"$root")

# target name, seed folder, seed file pattern, longest input, sources
build_and_run() {
    local name="$1" seeds="$2" pattern="$3" max_len="$4"
    shift 4
    echo "== $name: building"
    clang++ "${flags[@]}" -o "$out/$name" "$root/fuzz/$name.cpp" "$@"
    # Work on a copy so the run's findings never land in the committed seeds.
    local corpus="$root/fuzz-corpus-run/$name"
    rm -rf "$corpus"
    mkdir -p "$corpus"
    find "$seeds" -maxdepth 1 -type f -name "$pattern" -exec cp {} "$corpus/" \;
    # Seeds from sub-folders share names ("save/Coin.df"): copy those under unique names.
    find "$seeds" -mindepth 2 -type f -name "$pattern" | while read -r f; do
        cp "$f" "$corpus/$(basename "$(dirname "$f")")_$(basename "$f")"
    done
    echo "== $name: running ${seconds}s with $workers worker(s) on $(ls "$corpus" | wc -l) seeds"
    local status=0
    rm -f "$out/$name".*.log
    local k
    for ((k = 0; k < workers; k++)); do
        (cd "$out" && ASAN_OPTIONS=detect_leaks=1 exec "./$name" "$corpus" -max_total_time="$seconds" \
            -max_len="$max_len" -timeout=2 -rss_limit_mb=2048 -print_final_stats=1 \
            -seed=$((k + 1)) -artifact_prefix="$out/$name-") >"$out/$name.$k.log" 2>&1 &
    done
    for ((k = 0; k < workers; k++)); do
        wait -n || status=$?
    done
    tail -n 12 "$out/$name.0.log"
    # Every worker reports its executions in its final stats; a worker without them did not finish.
    local execs=0 finished=0 n
    for ((k = 0; k < workers; k++)); do
        n=$(grep -oE 'stat::number_of_executed_units: [0-9]+' "$out/$name.$k.log" | grep -oE '[0-9]+$' || true)
        [ -n "$n" ] && { execs=$((execs + n)); finished=$((finished + 1)); }
    done
    [ "$finished" -eq "$workers" ] || [ "$status" -ne 0 ] || status=1
    if [ "$status" -eq 0 ]; then
        echo "== $name: $execs executions by $workers worker(s) in ${seconds}s, no finding"
    else
        echo "== $name: FINDING (exit $status) after $execs executions; logs: $out/$name.*.log" >&2
        grep -hE '^(==[0-9]+==ERROR|SUMMARY|artifact_prefix|Test unit written)' "$out/$name".*.log >&2 || true
    fi
    return $status
}

build_and_run nrbf_reader_fuzz "$root/tests/core/fixtures" '*.df' 4096 \
    "$root/game/core/NrbfReader.cpp" "$root/game/core/NrbfWriter.cpp"
build_and_run skeleton_data_fuzz "$root/assets/Spine" '*.json' 32768 \
    "$root/engine/SkeletonData.cpp" "$root/engine/Json.cpp" "$root/engine/DecimalText.cpp"
echo "fuzzing done: no crash, leak or timeout"
