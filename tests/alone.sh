#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs one test in a session of its own, so that it gives the same result on
# any machine and beside any other test: a private runtime folder (0700) and
# a home of its own inside it, so that no cache, configuration or socket is
# shared (fontconfig's cache, the accessibility bus's address, a window
# manager's settings), and a session bus address that names no bus, so that
# nothing reaches the user's bus and D-Bus never starts one of its own
# (autolaunch, with dbus-x11 installed, only happens where none is named).
# Tests that need a bus start a private one (dbus-run-session). The folder
# goes when the test ends.
# Usage: alone.sh command [argument...]
set -eu

folder=$(mktemp -d -t tickwerk-test.XXXXXXXX)
trap 'rm -rf "$folder"' EXIT
mkdir "$folder/home"
export XDG_RUNTIME_DIR="$folder" HOME="$folder/home"
export XDG_CACHE_HOME="$HOME/.cache" XDG_CONFIG_HOME="$HOME/.config" \
    XDG_DATA_HOME="$HOME/.local/share" XDG_STATE_HOME="$HOME/.local/state"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$folder/no-session-bus"
# Nor the desktop's session manager, which Qt on X11 would join.
unset SESSION_MANAGER
status=0
"$@" || status=$?
exit "$status"
