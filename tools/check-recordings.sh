#!/usr/bin/env bash
# Recordings kept from earlier builds must replay as they did: each tests/recordings/NAME.rec is
# replayed headless into an empty save folder, and its state JSON must hold every field of
# NAME.state.json with the same value (a newer build may add fields, never change one), and its 19
# save files must be byte for byte those listed in NAME.saves (SHA-256 and name a line).
#   tools/check-recordings.sh [BINARY] [WORK_FOLDER]
#   tools/check-recordings.sh --write [BINARY]   (makes the expected files from this build)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
write=0
if [ "${1:-}" = "--write" ]; then write=1; shift; fi
bin="${1:-$root/build/release/app/potion-shop}"
work="${2:-$(mktemp -d)}"
[ -x "$bin" ] || { echo "recordings: no binary at $bin" >&2; exit 2; }
rm -rf "$work"
mkdir -p "$work"
count=0
for rec in "$root"/tests/recordings/*.rec; do
    name="$(basename "$rec" .rec)"
    save="$work/$name/SaveData"
    "$bin" --headless --assets "$root/assets" --replay "$rec" --save-dir "$save" \
        --dump-state "$work/$name.json" 2>"$work/$name.log" ||
        { echo "recordings: $name did not replay" >&2; cat "$work/$name.log" >&2; exit 1; }
    (cd "$save" && sha256sum -- *.df) >"$work/$name.saves"
    if [ "$write" = 1 ]; then
        cp "$work/$name.json" "$root/tests/recordings/$name.state.json"
        cp "$work/$name.saves" "$root/tests/recordings/$name.saves"
    else
        python3 - "$root/tests/recordings/$name.state.json" "$work/$name.json" "$name" <<'PY'
import json, sys
expected, got = (json.load(open(p)) for p in sys.argv[1:3])
name = sys.argv[3]
def differences(e, g, where):
    if isinstance(e, dict) and isinstance(g, dict):
        for k in e:
            if k not in g:
                yield f"{where}{k}: missing"
            else:
                yield from differences(e[k], g[k], f"{where}{k}.")
    elif e != g:
        yield f"{where.rstrip('.')}: was {e!r}, now {g!r}"
found = list(differences(expected, got, ""))
for d in found:
    print(f"recordings: {name}: {d}", file=sys.stderr)
sys.exit(1 if found else 0)
PY
        diff -u "$root/tests/recordings/$name.saves" "$work/$name.saves" >&2 ||
            { echo "recordings: $name: the save files differ" >&2; exit 1; }
        [ "$(grep -c '' "$work/$name.saves")" -eq 19 ] || { echo "recordings: $name: not 19 save files" >&2; exit 1; }
    fi
    count=$((count + 1))
done
[ "$count" -gt 0 ] || { echo "recordings: none in tests/recordings" >&2; exit 1; }
if [ "$write" = 1 ]; then
    echo "recordings: wrote the expected state and saves of $count recordings"
else
    echo "recordings: $count recordings replay to the state and save files they gave before"
fi
