#!/usr/bin/env bash
# A session played in the game's window, recorded and replayed headless: under Xvfb, xdotool plays
# brews, drags, the first letter, the shop, an advert to its reward, the back key, a resize of the
# window and the settings' Save a recording, then closes it; the binary replays the recording and
# must end in the state JSON and the 19 save files the window left. The recording the settings
# saved must be the session up to that moment, beside the save folder, and replay whole. The session starts from a save folder that a headless run
# prepared (the first letter due) and then damaged, so the recording's copy of the saves, the
# fallback pass among them, is part of the check.
#   tools/check-window-replay.sh [BINARY] [WORK_FOLDER]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="${1:-$root/build/release/app/potion-shop}"
work="${2:-$(mktemp -d)}"
[ -x "$bin" ] || { echo "window replay: no binary at $bin" >&2; exit 2; }
command -v Xvfb >/dev/null && command -v xdotool >/dev/null ||
    { echo "window replay: Xvfb and xdotool are needed (tools/install-deps.sh)" >&2; exit 2; }
rm -rf "$work"
mkdir -p "$work"
xvfb=""
game=""
cleanup() {
    [ -n "$game" ] && kill "$game" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT

# Saves with a merged orange potion: customer 0's first letter comes soon after the start. Two
# passes, and the newest one damaged: the game loads the one before (SaveData.previous), and so
# must the replay, from the recording's copy.
cat >"$work/prepare.txt" <<'EOF'
set nLastPotionLevel[2] 2
set nCoin 3000
pause
set nCoin 3100
quit
EOF
"$bin" --headless --assets "$root/assets" --save-dir "$work/played/SaveData" --script "$work/prepare.txt"
printf 'damaged' >"$work/played/SaveData/Coin.df"

Xvfb -displayfd 3 -screen 0 1280x1400x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")"

# Under the sanitizers: the system's D-Bus library (SDL's link to the desktop) keeps a buffer to the
# end; only that library's leaks are let through, ours still fail the run. The session is about
# input, not drawing: the software renderer keeps Mesa's OpenGL driver out of it (auto opens it to
# read its name, and the driver leaks from a library it has unloaded, which no suppression can name).
echo "leak:libdbus-1.so" >"$work/lsan.supp"
LSAN_OPTIONS="suppressions=$work/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" SDL_AUDIODRIVER=dummy "$bin" --assets "$root/assets" --save-dir "$work/played/SaveData" --ad-watch-seconds 1 --renderer software \
    --record "$work/session.rec" --dump-state "$work/window.json" 2>"$work/window.log" &
game=$!
wid="$(xdotool search --sync --onlyvisible --name 'Potion Shop' | head -1)"
xdotool windowfocus --sync "$wid" 2>/dev/null || true
sleep 1

. "$root/tools/window_input.sh"

for _ in 1 2 3 4 5 6; do tap 0 -560; done  # brew
drag -245 524 -80 524                       # slot 0 onto slot 1: a merge or a swap
drag 85 524 -378 -610                       # slot 2 into the bin
tap 190 905 1.5                             # the letter, once it has landed
for _ in 1 2 3 4 5 6 7 8; do tap 140 430 0.4; done  # its lines
xdotool windowsize --sync "$wid" 700 1085   # wider: bars left and right
sleep 0.5
tap 0 -845 0.8                              # the shop
tap 390 70 0.5                              # the next cauldron
tap 0 -845 0.8                              # the shop again: closed
tap 360 -845 0.8                            # the advert page
tap -80 230 2.5                             # the gold advert: its one-second countdown
tap 0 -434 0.8                              # close it: the reward popup
tap 0 -370 0.8                              # take the reward
xdotool key --window "$wid" Escape          # the back key, once
sleep 1.2
tap -475 1020 0.8                           # the settings
tap 0 -225 0.5                              # Save a recording: the session so far
tap 370 510 0.5                             # close the settings
drag -80 524 -245 316

kill -TERM "$game"                          # as closing the window: SDL turns it into a quit
wait "$game" || { echo "window replay: the window's run failed" >&2; cat "$work/window.log" >&2; exit 1; }
game=""

"$bin" --headless --assets "$root/assets" --replay "$work/session.rec" --save-dir "$work/replayed/SaveData" \
    --dump-state "$work/replay.json"

python3 - "$work/window.json" "$work/replay.json" <<'EOF'
import json, sys
window, replay = (json.load(open(p)) for p in sys.argv[1:3])
if window != replay:
    for k in window:
        if window.get(k) != replay.get(k):
            print(f"window replay: '{k}' differs: window {window.get(k)!r}, replay {replay.get(k)!r}", file=sys.stderr)
    sys.exit(1)
# The session must have played what it claims, or the comparison proves little.
problems = []
if window["nMakePrice"] <= 100: problems.append("nothing was brewed")
if window["nCoin"] < 50000: problems.append("the advert's reward was not taken")
if window["nSaveData_QuestState"] < 2: problems.append("the letter was not opened")
if window["nGarbageCount"] < 1: problems.append("nothing went into the bin")
if window["frame"] < 300: problems.append("the session was too short")
if problems:
    print("window replay: " + "; ".join(problems), file=sys.stderr)
    sys.exit(1)
EOF
for f in "$work/played/SaveData"/*.df; do
    cmp -s "$f" "$work/replayed/SaveData/$(basename "$f")" ||
        { echo "window replay: $(basename "$f") differs from the window's" >&2; exit 1; }
done
[ "$(ls "$work/played/SaveData"/*.df | wc -l)" -eq 19 ] || { echo "window replay: not 19 save files" >&2; exit 1; }

# The settings' Save a recording: one file beside the save folder, named on stderr, holding the
# session's lines up to the press and an end line of its own; it replays whole, to a state with the
# settings open, before the window's end.
saved="$(ls "$work/played/SaveData.recordings"/potion-shop-*.rec 2>/dev/null || true)"
[ -n "$saved" ] && [ "$(printf '%s\n' "$saved" | wc -l)" -eq 1 ] ||
    { echo "window replay: the settings did not save one recording beside the save folder: '$saved'" >&2; exit 1; }
grep -qF "recording saved to '$saved'" "$work/window.log" ||
    { echo "window replay: the window did not say where the recording went" >&2; cat "$work/window.log" >&2; exit 1; }
head -n -1 "$saved" >"$work/saved.lines"
cmp -s "$work/saved.lines" <(head -c "$(wc -c <"$work/saved.lines")" "$work/session.rec") ||
    { echo "window replay: the saved recording is not the session up to the press" >&2; exit 1; }
"$bin" --headless --assets "$root/assets" --replay "$saved" --save-dir "$work/replayed-saved/SaveData" \
    --dump-state "$work/saved.json"
python3 - "$work/window.json" "$work/saved.json" <<'EOF'
import json, sys
window, saved = (json.load(open(p)) for p in sys.argv[1:3])
if not saved["settings"]["open"] or not 0 < saved["frame"] < window["frame"]:
    print(f"window replay: the saved recording ends at frame {saved['frame']} (window {window['frame']}), "
          f"settings {saved['settings']}", file=sys.stderr)
    sys.exit(1)
EOF

echo "window replay: $(grep -c '' "$work/session.rec") lines, $(wc -c <"$work/session.rec") bytes, same state and saves;" \
    "the settings' recording $(wc -c <"$saved") bytes, the session up to its press"
