# Sourced by the window benchmarks (after they set `bin`): checks that the game is built and the
# tools are there, makes a scratch folder ($work) and starts an Xvfb display that holds a
# 1080 × 2170 window (DISPLAY set). On exit the game ($game, when set), the display and the folder go.
[ -x "$bin" ] || { echo "build first: $bin missing" >&2; exit 2; }
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool is needed (tools/install-deps.sh)" >&2; exit 2; }
done
work="$(mktemp -d)"
display=":$((90 + RANDOM % 400))"
cleanup() {
    [ -n "${game:-}" ] && kill "$game" 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
Xvfb "$display" -screen 0 1100x2200x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
export DISPLAY="$display"
