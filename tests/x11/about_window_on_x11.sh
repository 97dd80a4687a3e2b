#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs Tickwerk on a real X server with a window manager that draws frames,
# opens the About window with Alt+I as a user would, and checks what the
# window manager is told: the About window's client area sits at its fixed
# place, it asks to stay out of the taskbar, and it cannot be resized.
# Usage: about_window_on_x11.sh path/to/tickwerk NAME
# NAME is the program's name as its main window's title shows it. With
# TICKWERK_RUNNER=wine, path/to/tickwerk.exe runs under Wine.
set -euo pipefail

program=$1 name=$2
source "$(dirname "${BASH_SOURCE[0]}")/x11_session.sh"
start_x_server
start_window_manager

start_program "$program"
main=$(wait_for_window "$name") ||
    fail "the main window did not appear"
activate_window "$main"
xdotool key --clearmodifiers alt+i
about=$(wait_for_window "Info zu $name") ||
    fail "Alt+I did not open the About window"

geometry=$(xwininfo -id "$about")
x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$geometry")
y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$geometry")
width=$(awk '/Width:/ {print $2}' <<<"$geometry")
height=$(awk '/Height:/ {print $2}' <<<"$geometry")
[ "$x,$y" = "156,129" ] || fail "About client area at $x,$y instead of 156,129"
[ "${width}x$height" = "351x201" ] || fail "About client area ${width}x$height instead of 351x201"

xprop -id "$about" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR ||
    fail "About window does not ask to stay out of the taskbar"
hints=$(xprop -id "$about" WM_NORMAL_HINTS)
grep -q 'minimum size: 351 by 201' <<<"$hints" && grep -q 'maximum size: 351 by 201' <<<"$hints" ||
    fail "About window is resizable: $hints"
xprop -id "$main" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR &&
    fail "the main window must stay in the taskbar"

# Esc closes it; the main window stays.
xdotool key --clearmodifiers Escape
timeout 20 bash -c "while xdotool search --onlyvisible --name '^Info zu $name\$' >/dev/null; do sleep 0.1; done" ||
    fail "Esc did not close the About window"
kill -0 "${pids[2]}" || fail "the program ended with the About window"
echo "About window on X11: placed, out of the taskbar, fixed; 1 passed, 0 failed"
