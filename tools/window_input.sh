# Sourced by the window checks once they know the game window ($wid): taps and drags given in
# world units (origin at the canvas centre, y up), turned into the window's pixels as the game fits
# its 1080 x 2170 canvas into the window with even bars.
at() {
    read -r w h < <(xdotool getwindowgeometry "$wid" | awk '/Geometry/ {split($2, g, "x"); print g[1], g[2]}')
    awk -v x="$1" -v y="$2" -v w="$w" -v h="$h" 'BEGIN {
        s = w / 1080; if (h / 2170 < s) s = h / 2170;
        printf "%d %d\n", w / 2 + x * s, h / 2 - y * s }'
}
tap() {
    read -r px py < <(at "$1" "$2")
    xdotool mousemove --window "$wid" "$px" "$py" mousedown 1
    sleep 0.08
    xdotool mouseup 1
    sleep "${3:-0.3}"
}
drag() {
    read -r ax ay < <(at "$1" "$2")
    read -r bx by < <(at "$3" "$4")
    xdotool mousemove --window "$wid" "$ax" "$ay" mousedown 1
    sleep 0.1
    for i in 1 2 3 4 5 6; do
        xdotool mousemove --window "$wid" $((ax + (bx - ax) * i / 6)) $((ay + (by - ay) * i / 6))
        sleep 0.03
    done
    sleep 0.1
    xdotool mouseup 1
    sleep 0.6
}
