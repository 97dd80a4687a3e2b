#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command on an X server of its own (Xvfb, on a free display it picks
# itself, so tests can run side by side) and exits with the command's status.
# Usage: on_x_server.sh command [arguments...]
set -euo pipefail

# A desktop process left by an earlier Wine program would draw on that
# program's X server, not on this one: let it end first.
[ -z "${WINEPREFIX:-}" ] || timeout 60 wineserver -w || true

log=$(mktemp)
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1024x768x24 -nolisten tcp >"$log" 2>&1 &
server=$!
# Under Wine, its desktop process holds on to the X server until the last
# program is gone: wait for it, so that the next test finds a fresh one.
stop_server() {
    [ -z "${WINEPREFIX:-}" ] || timeout 60 wineserver -w || true
    kill ${manager:-} "$server" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -f "$log"
}
trap stop_server EXIT
if ! read -r -t 20 -u "$displayfd" number; then
    echo "Xvfb did not start:" >&2
    cat "$log" >&2
    exit 1
fi
export DISPLAY=":$number"
# With a window manager, as on a desktop: Wine waits up to two seconds for
# one to withdraw each window it hides.
openbox >/dev/null 2>&1 &
manager=$!
timeout 20 bash -c 'until xprop -root _OB_THEME 2>/dev/null | grep -q =; do sleep 0.1; done' || {
    echo "openbox did not start" >&2
    exit 1
}
"$@"
