#!/usr/bin/env bash
# Plays one fixed script with one seed through each given build of the game and checks that all of
# them end in the same state JSON. Floating-point results must not depend on the compiler's
# optimisation level or target (the game code is built without contraction for that reason).
# The save folders they write must match byte for byte as well. A BINARY ending in .js is the
# browser toolchain's command-line build and runs under node.
#   tools/check-same-run.sh BINARY BINARY...   (default: the release and the sanitizer build, and
#                                               the browser build when build/emscripten has it)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
script="$root/tests/scripts/same-run.txt"
binaries=("$@")
if [ ${#binaries[@]} -eq 0 ]; then
    binaries=("$root/build/release/app/potion-shop" "$root/build/asan/app/potion-shop")
    [ -f "$root/build/emscripten/app/potion-shop.js" ] && binaries+=("$root/build/emscripten/app/potion-shop.js")
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
first=""
for i in "${!binaries[@]}"; do
    bin="${binaries[$i]}"
    run=("$bin")
    if [[ "$bin" == *.js ]]; then
        [ -f "$bin" ] || { echo "same run: no browser build at $bin" >&2; exit 2; }
        run=(node "$bin")
    else
        [ -x "$bin" ] || { echo "same run: no binary at $bin" >&2; exit 2; }
    fi
    # The log holds nothing that depends on the build; frame and time are part of the comparison.
    "${run[@]}" --headless --seed 11 --save-dir "$work/save$i" --assets "$root/assets" --script "$script" \
        >"$work/state$i.json"
    if [ -z "$first" ]; then
        first="$work/state$i.json"
    elif ! cmp -s "$first" "$work/state$i.json"; then
        echo "same run: ${binaries[0]} and $bin end the same script in different states:" >&2
        diff "$first" "$work/state$i.json" >&2 || true
        exit 1
    elif ! diff -r "$work/save0" "$work/save$i" >&2; then
        echo "same run: ${binaries[0]} and $bin write different save files for the same script" >&2
        exit 1
    fi
done
echo "same run: ${#binaries[@]} builds end the fixed script in the same state ($(wc -c <"$first") bytes of state JSON, $(ls "$work/save0" | wc -l) save files alike)"
