#!/usr/bin/env bash
# Every C++ file of the tree is laid out as .clang-format says, by one pinned clang-format (a newer
# one breaks lines differently, and the check would then fail on files nobody touched).
#   tools/check-format.sh          lists the files that differ, exit 1 if any
#   tools/check-format.sh --fix    formats them in place
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
tool=clang-format-14
command -v "$tool" >/dev/null || { echo "format: $tool is needed (tools/install-deps.sh)" >&2; exit 2; }
"$tool" --version | grep -q ' version 14\.' || { echo "format: $tool is not version 14" >&2; exit 2; }
mapfile -t files < <(git ls-files -- '*.cpp' '*.h' | grep -v '^tools/nrbf-fixtures/')
if [ "${1:-}" = "--fix" ]; then
    "$tool" -i --style=file "${files[@]}"
    echo "format: ${#files[@]} files formatted"
    exit 0
fi
bad=()
for f in "${files[@]}"; do
    "$tool" --style=file --dry-run -Werror "$f" >/dev/null 2>&1 || bad+=("$f")
done
if [ ${#bad[@]} -gt 0 ]; then
    printf 'format: not as .clang-format lays it out: %s\n' "${bad[@]}" >&2
    echo "format: ${#bad[@]} of ${#files[@]} files differ; tools/check-format.sh --fix formats them" >&2
    exit 1
fi
echo "format: ${#files[@]} files as .clang-format lays them out"
