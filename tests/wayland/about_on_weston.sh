#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs Tickwerk on weston with Qt's own window frame, weston drawn into an X
# window of Xvfb, and clicks the About window's maximise and minimise buttons
# there as a user would: the program stays connected, and the window comes
# back to its size each time.
# Usage: about_on_weston.sh path/to/tickwerk
set -euo pipefail

program=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../x11/x11_session.sh"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

start_x_server 1280x800
# No panel: its launchers would start a terminal on a stray click.
printf '[shell]\npanel-position=none\n' >"$work/weston.ini"
weston --config="$work/weston.ini" --backend=x11-backend.so --use-pixman --socket=tickwerk-test \
    --width=1280 --height=800 --idle-time=0 >"$work/weston.log" 2>&1 &
pids+=($!)
timeout 20 bash -c "until [ -S '$XDG_RUNTIME_DIR/tickwerk-test' ]; do sleep 0.1; done" ||
    fail "weston did not start"
WAYLAND_DISPLAY=tickwerk-test QT_QPA_PLATFORM=wayland "$program" >"$work/tickwerk.log" 2>&1 &
pids+=($!)
tickwerk=$!

shot="$work/screen.png"
# Prints the About window's client-area corner as "X Y": where its
# separator, a run of white over a run of grey, lies on weston's screen.
find_about() {
    import -window root "$shot" && convert "$shot" "$work/screen.ppm" &&
        python3 - "$work/screen.ppm" <<'PY'
import sys
data = open(sys.argv[1], 'rb').read().split(b'\n', 3)
width = int(data[1].split()[0]); pixels = data[3]
white, grey = b'\xff' * 900, b'\x80' * 900
row = 3 * width
for y in range(len(pixels) // row - 1):
    line = pixels[y * row:(y + 1) * row]
    i = line.find(white)
    while i >= 0:
        if i % 3 == 0 and pixels[(y + 1) * row + i:(y + 1) * row + i + 900] == grey:
            print(i // 3 - 8, y - 127)
            sys.exit(0)
        i = line.find(white, i + 1)
sys.exit(1)
PY
}
# Waits up to 10 s for the About window to show at its own size.
wait_for_about() {
    local deadline=$((SECONDS + 10))
    until position=$(find_about); do
        kill -0 "$tickwerk" 2>/dev/null || fail "Tickwerk ended after $1"
        [ "$SECONDS" -lt "$deadline" ] || fail "after $1 the About window is not at its size"
        sleep 0.2
    done
    read -r x y <<<"$position"
}

# "Info" by its key: weston puts the main window where it likes and gives it
# the keyboard once it is shown (a click on the desktop would take it away).
deadline=$((SECONDS + 30))
until find_about >/dev/null; do
    kill -0 "$tickwerk" 2>/dev/null || fail "Tickwerk ended before Info"
    [ "$SECONDS" -lt "$deadline" ] || fail "Alt+I did not open the About window"
    xdotool key --clearmodifiers alt+i
    sleep 0.5
done
wait_for_about "Info"

# Qt's frame: a title bar 30 pixels high, 3 pixels of border, the buttons
# from the right: close, maximise, minimise, 18 pixels wide, 5 apart.
xdotool mousemove $((x + 314)) $((y - 15)) click 1 sleep 0.5 mousemove $((x + 300)) $((y + 150))
wait_for_about "a click on maximise"
xdotool mousemove $((x + 100)) $((y - 15)) click --repeat 2 --delay 100 1 sleep 0.5
wait_for_about "a double click on the title bar"
xdotool mousemove $((x + 291)) $((y - 15)) click 1 sleep 0.5 mousemove $((x + 300)) $((y + 150))
sleep 1
kill -0 "$tickwerk" 2>/dev/null || fail "Tickwerk ended after a click on minimise"
! grep -q "Protocol error\|connection broke" "$work/tickwerk.log" || fail "Tickwerk lost its connection"
echo "About window on weston, Qt's own frame: maximised and back, never disconnected; 1 passed, 0 failed"
