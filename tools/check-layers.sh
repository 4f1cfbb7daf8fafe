#!/usr/bin/env bash
# The include graph runs one way: the engine includes nothing of the game, the game nothing of the
# app or the platforms, and the platforms nothing of the game or the app. A line that reaches up is
# a fault.
set -euo pipefail
cd "$(dirname "$0")/.."
bad=0
check() {  # check FOLDER PATTERN WHAT
    local hits
    hits=$(git ls-files -- "$1" | grep -E '\.(cpp|h)$' | xargs -r grep -nE "^#include \"($2)/" || true)
    if [ -n "$hits" ]; then
        echo "layers: $1 includes $3:" >&2
        echo "$hits" >&2
        bad=1
    fi
}
check engine 'game|app|platform' 'the game, the app or a platform'
check game 'app|platform' 'the app or a platform'
check platform 'app|game' 'the app or the game'
[ "$bad" -eq 0 ] || exit 1
echo "layers: engine <- game, engine <- platforms, both <- app: no include reaches up"
