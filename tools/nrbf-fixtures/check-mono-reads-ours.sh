#!/usr/bin/env bash
# Cross-check: Mono's BinaryFormatter deserializes every fixture case as written by OUR writer and
# compares each value with the case. Needs g++, mono-mcs and mono-runtime. Exit 0 on full agreement.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -O1 -I"$root" -o "$work/write-ours" "$here/WriteOurs.cpp" "$root/game/core/NrbfWriter.cpp"
"$work/write-ours" "$root/tests/core/fixtures/manifest.txt" "$work/ours"
mcs -nologo -target:library -out:"$work/Assembly-CSharp.dll" "$here/GameLibrary.cs"
mcs -nologo -r:"$work/Assembly-CSharp.dll" -out:"$work/Check.exe" "$here/Check.cs" "$here/Cases.cs"
(cd "$work" && mono Check.exe "$work/ours")
