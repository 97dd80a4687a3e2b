#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs Tickwerk with a panel along one edge of the screen that the window
# manager keeps free, as a desktop's taskbar. The About window is placed from
# the screen's own corner, not from the corner of the area the panel leaves:
# its client area at 2340, 1935 twips (156, 129) whichever edge the panel
# takes.
# Usage: about_beside_panel_on_x11.sh path/to/tickwerk program-name path/to/strut_panel
#        window-manager top|left
set -euo pipefail

program=$1 name=$2 panel=$3 manager=$4 edge=$5
source "$(dirname "${BASH_SOURCE[0]}")/x11_session.sh"
start_x_server
start_window_manager "$manager"

# A panel 200 pixels thick: the area it leaves starts further than the
# About window's place. The window manager says so on the root window (the
# area's corner; a window manager's own taskbar may take another edge).
case "$edge" in
top) corner="0, 200" ;;
left) corner="200, 0" ;;
esac
# Under a heavy load openbox now and then never reads the strip of a panel
# mapped just after it started (about one run in thirty): such a panel is
# made a second time.
for attempt in 1 2; do
    "$panel" "$edge" 200 >>"$work/panel.log" 2>&1 &
    pids+=($!)
    panel_pid=$!
    if timeout 10 bash -c "until xprop -root _NET_WORKAREA 2>/dev/null | grep -q '= $corner,'; do sleep 0.1; done"; then
        break
    fi
    [ "$attempt" -eq 1 ] ||
        fail "$manager: the panel did not take its strip ($(xprop -root _NET_WORKAREA); the panel" \
            "$(kill -0 "$panel_pid" 2>/dev/null && echo runs || echo ended), its window:" \
            "$(xdotool search --name '^Panel$' 2>/dev/null | head -1))"
    kill "$panel_pid" 2>/dev/null || true
    wait "$panel_pid" 2>/dev/null || true
    unset 'pids[-1]'
done

start_program "$program"
main=$(wait_for_window "$name") || fail "$manager: the main window did not appear"
about=$(open_about_window "$main" "$name") || fail "$manager: Alt+I did not open the About window"

placed() {
    xwininfo -id "$about" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
        END {print x "," y}'
}
deadline=$((SECONDS + 5))
until [ "$(placed)" = "156,129" ]; do
    [ "$SECONDS" -lt "$deadline" ] ||
        fail "$manager, panel on the $edge: About client area at $(placed) instead of 156,129"
    sleep 0.1
done
echo "About window beside a panel on the $edge under $manager: placed from the screen's corner; 1 passed, 0 failed"
