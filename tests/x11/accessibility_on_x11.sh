#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs Tickwerk on an X server with a window manager and a session bus with
# the accessibility bus, opens the About window, and has
# accessibility_tree.py read what a screen reader is told; then moves the
# focus to the picture with Tab and reads it again.
# Usage: accessibility_on_x11.sh path/to/tickwerk program-name
set -euo pipefail

program=$1
name=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

source "$here/x11_session.sh"
python=$(python_with "pyatspi")
# A private session bus, which starts the accessibility bus on request.
run_on_private_session_bus "$@"
start_x_server
start_window_manager

# The accessibility bus must be up before the program looks for it.
"$python" -c 'import pyatspi; pyatspi.Registry.getDesktop(0).childCount' ||
    fail "no accessibility bus"

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$program" >"$work/tickwerk.log" 2>&1 &
pids+=($!)
main=$(wait_for_window "$name") || fail "the main window did not appear"
activate_window "$main"
xdotool key --clearmodifiers alt+i
about=$(wait_for_window "Info zu $name") || fail "Alt+I did not open the About window"
activate_window "$about"
"$python" "$here/accessibility_tree.py" "$name" || fail "the tree with the About window open"
xdotool key --clearmodifiers Tab
sleep 0.5
"$python" "$here/accessibility_tree.py" "$name" focused || fail "the tree with the picture focused"
echo "Accessibility tree over AT-SPI: controls only, the picture named; 1 passed, 0 failed"
