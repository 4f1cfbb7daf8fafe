#!/usr/bin/env bash
# Installs the desktop game from a build folder into a staging folder (cmake --install), and
# builds its .deb (cpack) and unpacks that into another, then runs each installed binary headless
# with no --assets, from an unrelated folder: it must find its own assets and keep its saves in
# the player's data folder. Also checks what a desktop needs: the menu entry, the icon, and the
# package's runtime dependencies.
#   tools/check-package.sh BUILD_DIR
set -euo pipefail
build="$(cd "${1:?usage: check-package.sh BUILD_DIR}" && pwd)"
root="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "package: $*" >&2; exit 1; }

check_tree() {  # PREFIX_DIR NAME
    local prefix="$1" name="$2"
    [ -x "$prefix/bin/potion-shop" ] || fail "$name: no bin/potion-shop"
    [ -f "$prefix/share/potion-shop/assets/sprites.txt" ] || fail "$name: no assets in share/potion-shop/assets"
    [ -f "$prefix/share/applications/potion-shop.desktop" ] || fail "$name: no menu entry"
    [ -f "$prefix/share/icons/hicolor/scalable/apps/potion-shop.svg" ] || fail "$name: no icon"
    grep -qx 'Exec=potion-shop' "$prefix/share/applications/potion-shop.desktop" || fail "$name: menu entry does not start potion-shop"
    if command -v desktop-file-validate >/dev/null; then
        desktop-file-validate "$prefix/share/applications/potion-shop.desktop" || fail "$name: menu entry not valid"
    fi
    local home="$work/home-$name" run="$work/run-$name"
    mkdir -p "$home" "$run"
    printf 'tap @brew\ntap @brew\nwait 60\n' >"$run/brew.txt"
    # Started from an empty folder with a bare environment: nothing points it at the source tree.
    (cd "$run" && env -i HOME="$home" PATH=/usr/bin:/bin "$prefix/bin/potion-shop" --headless --seed 5 \
        --script brew.txt --dump-state state.json) || fail "$name: the installed binary failed"
    python3 - "$run/state.json" <<'PY' || fail "$name: the installed game did not brew two potions"
import json, sys
state = json.load(open(sys.argv[1]))
sys.exit(0 if sum(1 for s in state["slots"] if s["nState"] != 0) == 2 else 1)
PY
    local saves="$home/.local/share/potion-shop/SaveData"
    [ "$(ls "$saves" 2>/dev/null | wc -l)" -eq 19 ] || fail "$name: saves not in $saves"
    [ ! -e "$run/SaveData" ] || fail "$name: saves written into the start folder"
    echo "package: $name runs from $prefix (19 save files in the player's data folder)"
}

# cmake --install into a staging folder.
DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >/dev/null
check_tree "$work/stage/usr" install

# The .deb: its files and its dependencies.
(cd "$build" && cpack -G DEB -B "$work/deb" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb="$(ls "$work"/deb/*.deb)"
depends="$(dpkg-deb -f "$deb" Depends)"
for lib in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 fonts-nanum; do
    [[ ",$depends," == *"$lib"* ]] || fail "$(basename "$deb") does not depend on $lib (Depends: $depends)"
done
dpkg-deb -x "$deb" "$work/unpacked"
check_tree "$work/unpacked/usr" deb
echo "package: $(basename "$deb"), $(du -k "$deb" | cut -f1) KiB; Depends: $depends"
