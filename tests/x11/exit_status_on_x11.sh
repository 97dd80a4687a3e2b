#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Ends Tickwerk the ways a user does, on a real X server with a window
# manager, and checks that each leaves with exit status 0: "Datei" ›
# "Beenden", and closing both windows with Alt+F4 (the window manager's
# close), the main window first and the About window first; and both windows
# destroyed by another program (`xdotool windowclose`), each as if closed.
# Usage: exit_status_on_x11.sh path/to/tickwerk NAME
# NAME is the program's name as its main window's title shows it. With
# TICKWERK_RUNNER=wine, path/to/tickwerk.exe runs under Wine.
set -euo pipefail

program_file=$1 name=$2
source "$(dirname "${BASH_SOURCE[0]}")/x11_session.sh"
start_x_server
start_window_manager

# Starts the program and opens its About window; sets program, main, about.
start_with_about_window() {
    start_program "$program_file"
    program=${pids[-1]}
    main=$(wait_for_window "$name") || fail "the main window did not appear"
    activate_window "$main"
    xdotool key --clearmodifiers alt+i
    about=$(wait_for_window "Info zu $name") || fail "Alt+I did not open the About window"
}

# Closes the window as its frame's close button would.
close_window() {
    activate_window "$1"
    xdotool key --clearmodifiers alt+F4
}

# Waits up to 20 s for the program to end; fails unless its status is 0.
expect_exit_zero() {
    local how=$1 status=0
    timeout 20 tail --pid="$program" -f /dev/null || fail "$how: the program did not end"
    wait "$program" || status=$?
    # Ended and waited for, its number may soon be another process's: not
    # one for the cleanup to stop.
    unset 'pids[-1]'
    [ "$status" -eq 0 ] || fail "$how: exit status $status"
    echo "PASS: $how: exit status 0"
}

start_with_about_window
activate_window "$main"
xdotool key --clearmodifiers alt+d
xdotool key --clearmodifiers b
expect_exit_zero "Datei > Beenden"

start_with_about_window
close_window "$main"
wait_until_gone "$name" || fail "Alt+F4 did not close the main window"
kill -0 "$program" || fail "the program ended with the main window while About was open"
close_window "$about"
expect_exit_zero "main window closed first, then the About window"

start_with_about_window
close_window "$about"
wait_until_gone "Info zu $name" || fail "Alt+F4 did not close the About window"
kill -0 "$program" || fail "the program ended with the About window"
close_window "$main"
expect_exit_zero "About window closed first, then the main window"
# On Windows no program destroys another's windows (DestroyWindow takes only
# a thread's own), and under Wine the X window is Wine's: on X11 only.
passed=3
if [ -z "${TICKWERK_RUNNER:-}" ]; then
    start_with_about_window
    xdotool windowclose "$main"
    wait_until_gone "$name" || fail "the destroyed main window is still shown"
    kill -0 "$program" || fail "the program ended with the destroyed main window while About was open"
    activate_window "$about" # it still answers
    xdotool windowclose "$about"
    expect_exit_zero "both windows destroyed by another program, the main window first"
    passed=4
fi
echo "Exit status on X11: $passed passed, 0 failed"
