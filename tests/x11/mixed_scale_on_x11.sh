#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs Tickwerk on an X server with two monitors side by side, the left one
# at Qt's scale 1 and the right one at 2, as on a desktop with a laptop panel
# and a high-density monitor. A window moved onto the right monitor must be
# laid out for it: twice its size in device pixels, every text whole.
# TICKWERK_TEST_SCREEN_FACTORS sets other factors, twice as large on the
# right too ("LEFT=0.75;RIGHT=1.5", served by the font DPI), with the sizes
# expected on the left: TICKWERK_TEST_LEFT_MAIN (the main window's width)
# and TICKWERK_TEST_LEFT_ABOUT (the About window's "WxH").
# Usage: mixed_scale_on_x11.sh path/to/tickwerk program-name
set -euo pipefail

program=$1
name=$2
source "$(dirname "${BASH_SOURCE[0]}")/x11_session.sh"

start_x_server 2048x768
start_window_manager

# Two monitors on the one screen, once the window manager runs; Qt makes a
# screen of each.
xrandr --setmonitor LEFT 1024/270x768/203+0+0 none >/dev/null
xrandr --setmonitor RIGHT 1024/270x768/203+1024+0 none >/dev/null

factors=${TICKWERK_TEST_SCREEN_FACTORS:-LEFT=1;RIGHT=2}
left_main=${TICKWERK_TEST_LEFT_MAIN:-301}
left_about=${TICKWERK_TEST_LEFT_ABOUT:-351x201}
right_about="$((2 * ${left_about%x*}))x$((2 * ${left_about#*x}))"
QT_QPA_PLATFORM=xcb QT_SCREEN_SCALE_FACTORS="$factors" "$program" >"$work/tickwerk.log" 2>&1 &
pids+=($!)
main=$(wait_for_window "$name") || fail "the main window did not appear"
xdotool windowmove --sync "$main" 40 40
left=$(size_of "$main")
[ "${left%x*}" = "$left_main" ] ||
    fail "main window ${left} on the left monitor, not $left_main wide"
right="$((2 * ${left%x*}))x$((2 * ${left#*x}))"
xdotool windowmove --sync "$main" 1100 40
wait_for_size "$main" "$right" ||
    fail "main window $(size_of "$main") on the right monitor instead of $right"

activate_window "$main"
xdotool key --clearmodifiers alt+i
about=$(wait_for_window "Info zu $name") || fail "Alt+I did not open the About window"
wait_for_size "$about" "$left_about" ||
    fail "About window $(size_of "$about") on the left monitor instead of $left_about"
xdotool windowmove --sync "$about" 1100 300
wait_for_size "$about" "$right_about" ||
    fail "About window $(size_of "$about") on the right monitor instead of $right_about"
echo "Windows moved onto a monitor of twice the scale are laid out for it; 1 passed, 0 failed"
