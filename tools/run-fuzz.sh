#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (address and undefined-behaviour sanitizers) and runs each
# one for a bounded time on a seed corpus. Exits non-zero when a target crashes, leaks or hangs.
#   FUZZ_SECONDS  run time per target (default 60)
#   FUZZ_WORKERS  parallel fuzzing processes per target (default 1), each for FUZZ_SECONDS on the
#                 same corpus folder (new inputs of one are picked up by the others)
#   FUZZ_JOBS     parallel compiles while building the game for the state fuzzer (default 4)
# A long run, e.g. FUZZ_WORKERS=8 FUZZ_SECONDS=600 tools/run-fuzz.sh, prints each target's executions.
# Arguments name the targets to run (nrbf_reader_fuzz, skeleton_data_fuzz, recording_reader_fuzz,
# game_state_fuzz); without any, all four run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build/fuzz"
seconds="${FUZZ_SECONDS:-60}"
workers="${FUZZ_WORKERS:-1}"
jobs="${FUZZ_JOBS:-4}"
for v in "$seconds" "$workers" "$jobs"; do
    [[ "$v" =~ ^[1-9][0-9]{0,6}$ ]] || { echo "FUZZ_SECONDS, FUZZ_WORKERS and FUZZ_JOBS take a positive whole number, not '$v'" >&2; exit 2; }
done
all_targets=(nrbf_reader_fuzz skeleton_data_fuzz recording_reader_fuzz game_state_fuzz)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all_targets[@]}")
for t in "${targets[@]}"; do
    [[ " ${all_targets[*]} " == *" $t "* ]] || { echo "no fuzz target '$t'; there are: ${all_targets[*]}" >&2; exit 2; }
done
wanted() { [[ " ${targets[*]} " == *" $1 "* ]]; }
mkdir -p "$out"

# The version recordings name: the project's own.
version="$(sed -n 's/^project(potion_shop VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
flags=(-std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I"$root"
       -DPOTION_FUZZ_ASSETS=\""$root/assets"\" -DPOTION_SHOP_VERSION=\""$version"\")
# The game's own sources for the state fuzzer: instrumented for coverage, linked by the target.
obj_flags=(-std=c++20 -O1 -g -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
           -ffp-contract=off -I"$root")

# Compiles the sources into $out/obj for the state fuzzer, FUZZ_JOBS at a time; a source whose object
# is newer than the source and every header it included (its .d file) is not compiled again.
stale() {
    local obj="$1" dep
    [ -f "$obj" ] && [ -f "$obj.d" ] || return 0
    for dep in $(sed -e 's/^[^:]*://' -e 's/\\$//' "$obj.d"); do
        [ "$dep" -nt "$obj" ] && return 0
    done
    return 1
}
compile_objects() {
    local src obj
    for src in "$@"; do
        obj="$out/obj/${src#"$root"/}.o"
        if stale "$obj"; then printf '%s\0%s\0' "$src" "$obj"; fi
    done | OBJ_FLAGS="${obj_flags[*]}" xargs -0 -r -n 2 -P "$jobs" \
        sh -c 'mkdir -p "$(dirname "$2")" && exec clang++ $OBJ_FLAGS -MMD -MF "$2.d" -c "$1" -o "$2"' sh
}

# target name, seed folder, seed file pattern, longest input, per-run timeout, sources or objects
build_and_run() {
    local name="$1" seeds="$2" pattern="$3" max_len="$4" timeout="$5"
    shift 5
    echo "== $name: building"
    clang++ "${flags[@]}" -pthread -o "$out/$name" "$root/fuzz/$name.cpp" "$@"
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
            -max_len="$max_len" -timeout="$timeout" -rss_limit_mb=2048 -print_final_stats=1 \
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

if wanted nrbf_reader_fuzz; then
    build_and_run nrbf_reader_fuzz "$root/tests/core/fixtures" '*.df' 4096 2 \
        "$root/game/core/NrbfReader.cpp" "$root/game/core/NrbfWriter.cpp"
fi
if wanted skeleton_data_fuzz; then
    build_and_run skeleton_data_fuzz "$root/assets/Spine" '*.json' 32768 2 \
        "$root/engine/SkeletonData.cpp" "$root/engine/Json.cpp" "$root/engine/DecimalText.cpp"
fi
# The whole game on the headless backend, instrumented (the recording reader names the game's save
# files through it; the state fuzzer plays it).
objects=()
if wanted recording_reader_fuzz || wanted game_state_fuzz; then
    echo "== compiling the game"
    mapfile -t sources < <(find "$root/engine" "$root/game" "$root/platform/headless" -name '*.cpp' | sort)
    sources+=("$root/app/headless/GameInvariants.cpp" "$root/app/headless/CommonDataFields.cpp")
    compile_objects "${sources[@]}"
    for src in "${sources[@]}"; do objects+=("$out/obj/${src#"$root"/}.o"); done
fi
if wanted recording_reader_fuzz; then
    # Real recordings (a window's, a page's), each also as it is read with its checksums made to fit,
    # and as a session cut off after its last checkpoint.
    seeds_copy="$out/recording_seeds"
    rm -rf "$seeds_copy" && mkdir -p "$seeds_copy"
    for f in "$root/fuzz/seeds/recording/"*; do
        cp "$f" "$seeds_copy/"
        { printf '!'; cat "$f"; } >"$seeds_copy/fixed-$(basename "$f")"
        { printf '~'; sed '$d' "$f"; } >"$seeds_copy/cut-$(basename "$f")"
    done
    build_and_run recording_reader_fuzz "$seeds_copy" '*' 65536 5 \
        "$root/app/recording/RecordingReader.cpp" "$root/app/recording/RecordingWriter.cpp" \
        "$root/app/input/InputWords.cpp" "${objects[@]}"
fi
if wanted game_state_fuzz; then
    # The whole game on the headless backend, and the save round trip of the random player's checks.
    # Kept inputs: the seeds and every earlier finding's input.
    seeds_copy="$out/game_state_seeds"
    rm -rf "$seeds_copy" && mkdir -p "$seeds_copy"
    cp "$root/fuzz/seeds/game_state/"* "$seeds_copy/"
    find "$root/fuzz/regressions/game_state" -type f -exec cp {} "$seeds_copy/" \;
    build_and_run game_state_fuzz "$seeds_copy" '*' 4096 20 "${objects[@]}"
fi
echo "fuzzing done (${targets[*]}): no crash, leak or timeout"
