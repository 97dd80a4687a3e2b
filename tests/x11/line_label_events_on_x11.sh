#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the line label's Qt Test program on X11's own platform with
# accessibility switched on, so that the events a screen reader is sent are
# sent at all: on an X server and a private session bus where the
# accessibility bus is started. (Qt 6.4 switches accessibility on only once
# it has found that bus through the session bus; AT_SPI_BUS_ADDRESS alone
# connects to it but leaves accessibility off.) The test program is told to
# fail where accessibility is off all the same.
# Usage: line_label_events_on_x11.sh path/to/tst_line_label [test function...]
set -euo pipefail

test_program=$1
shift
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

source "$here/x11_session.sh"
# A private session bus, which starts the accessibility bus on request.
run_on_private_session_bus "$test_program" "$@"
start_x_server

# The accessibility bus must be up before the program looks for it.
dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress >"$work/a11y-bus.log" 2>&1 || fail "no accessibility bus"

# A screen reader's setting is not needed: accessibility is on for the program.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb TICKWERK_TEST_ACCESSIBILITY=1 \
    "$test_program" "$@"
