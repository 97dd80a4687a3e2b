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
# Prints where a window lies on weston's screen as "X Y", found by its
# pixels (weston puts windows where it likes): "about", the About window's
# client-area corner, by its separator, a run of white right above a run of
# grey; "main", the main window's "Info", by the black top line of its frame.
locate() {
    import -window root "$shot" && convert "$shot" "$work/screen.ppm" &&
        python3 - "$work/screen.ppm" "$1" <<'PY'
import sys
data = open(sys.argv[1], 'rb').read().split(b'\n', 3)
width = int(data[1].split()[0]); pixels = data[3]
row = 3 * width
runs = {'about': (b'\xff' * 900, b'\x80' * 900, -8, -127),
        'main': (b'\x00' * 840, None, 52, -17)}
run, below, dx, dy = runs[sys.argv[2]]
for y in range(len(pixels) // row - 1):
    line = pixels[y * row:(y + 1) * row]
    i = line.find(run)
    while i >= 0:
        if i % 3 == 0 and (below is None or
                           pixels[(y + 1) * row + i:(y + 1) * row + i + len(below)] == below):
            print(i // 3 + dx, y + dy)
            sys.exit(0)
        i = line.find(run, i + 1)
sys.exit(1)
PY
}
find_about() { locate about; }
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

# "Info" in the main window's menu bar, clicked.
info() {
    local deadline=$((SECONDS + 30)) menu
    until find_about >/dev/null; do
        kill -0 "$tickwerk" 2>/dev/null || fail "Tickwerk ended before Info ($1)"
        [ "$SECONDS" -lt "$deadline" ] || fail "Info did not show the About window ($1)"
        if menu=$(locate main); then
            read -r mx my <<<"$menu"
            # From elsewhere: weston hears of the pointer only when it moves.
            xdotool mousemove 1 1 sleep 0.1 mousemove "$mx" "$my" sleep 0.1 click 1
        fi
        sleep 0.5
    done
}
info "at start"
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
! find_about >/dev/null || fail "a click on minimise left the About window shown"
# Back on "Info": Wayland has no request to bring back a minimised window.
info "minimised"
wait_for_about "Info on the minimised About window"
! grep -q "Protocol error\|connection broke" "$work/tickwerk.log" || fail "Tickwerk lost its connection"
echo "About window on weston, Qt's own frame: maximised and back, minimised and back on Info, never disconnected; 1 passed, 0 failed"
