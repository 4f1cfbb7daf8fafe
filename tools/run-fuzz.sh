#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (address and undefined-behaviour sanitizers) and runs each
# one for a bounded time on a seed corpus. Exits non-zero when a target crashes, leaks or hangs.
#   FUZZ_SECONDS  run time per target (default 60)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build/fuzz"
seconds="${FUZZ_SECONDS:-60}"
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
    echo "== $name: running ${seconds}s on $(ls "$corpus" | wc -l) seeds"
    (cd "$out" && ASAN_OPTIONS=detect_leaks=1 "./$name" "$corpus" -max_total_time="$seconds" \
        -max_len="$max_len" -timeout=2 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$out/$name-")
}

build_and_run nrbf_reader_fuzz "$root/tests/core/fixtures" '*.df' 4096 \
    "$root/game/core/NrbfReader.cpp" "$root/game/core/NrbfWriter.cpp"
build_and_run skeleton_data_fuzz "$root/assets/Spine" '*.json' 32768 \
    "$root/engine/SkeletonData.cpp" "$root/engine/Json.cpp"
echo "fuzzing done: no crash, leak or timeout"
