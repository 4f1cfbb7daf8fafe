#!/usr/bin/env bash
# Regenerates tests/core/fixtures with Mono's BinaryFormatter (needs mono-mcs and mono-runtime; the
# test suite itself only reads the committed output).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mcs -nologo -target:library -out:"$work/Assembly-CSharp.dll" "$here/GameLibrary.cs"
mcs -nologo -r:"$work/Assembly-CSharp.dll" -out:"$work/Generate.exe" "$here/Generate.cs" "$here/Cases.cs"
out="$root/tests/core/fixtures"
rm -rf "$out"
mkdir -p "$out"
(cd "$work" && mono Generate.exe "$out")
echo "wrote $(find "$out" -name '*.df' | wc -l) fixture files to $out"
