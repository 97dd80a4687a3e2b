#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs Tickwerk on a Wayland compositor of its own (weston, headless) and
# reads what it tells the compositor of its window: the title and the app id,
# by which the desktop finds the program's name and icon in its desktop file.
# Usage: app_id_on_wayland.sh path/to/tickwerk program-name app-id
set -euo pipefail

program=$1 name=$2 app_id=$3
# The X11 tests' helpers: a work folder, cleaning up, failing with the logs.
source "$(dirname "${BASH_SOURCE[0]}")/../x11/x11_session.sh"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

weston --backend=headless-backend.so --socket=tickwerk-test --idle-time=0 >"$work/weston.log" 2>&1 &
pids+=($!)
timeout 20 bash -c "until [ -S '$XDG_RUNTIME_DIR/tickwerk-test' ]; do sleep 0.1; done" ||
    fail "weston did not start"

# The client's side of the protocol, as the program speaks it.
WAYLAND_DISPLAY=tickwerk-test WAYLAND_DEBUG=client QT_QPA_PLATFORM=wayland \
    "$program" >"$work/tickwerk.log" 2>&1 &
pids+=($!)
timeout 20 bash -c "until grep -q 'xdg_toplevel@[0-9]*\.set_app_id' '$work/tickwerk.log'; do sleep 0.1; done" ||
    fail "the window told the compositor no app id"
grep -q "xdg_toplevel@[0-9]*\.set_app_id(\"$app_id\")" "$work/tickwerk.log" ||
    fail "the window's app id is $(grep -o 'set_app_id("[^"]*")' "$work/tickwerk.log" | tail -1), not $app_id"
grep -q "xdg_toplevel@[0-9]*\.set_title(\"$name\")" "$work/tickwerk.log" ||
    fail "the window's title is not $name"
echo "On Wayland: title $name, app id $app_id; 1 passed, 0 failed"
