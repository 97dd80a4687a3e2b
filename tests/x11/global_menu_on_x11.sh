#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs Tickwerk on an X server with a window manager, on a session bus where
# a global-menu registrar runs, as on desktops that move a program's menus
# into a panel. Tickwerk's "Info" is a menu command with no drop-down, which
# such a panel would drop: the menu bar must stay in the window and show
# "Info", and the program must not ask the registrar at all.
# Usage: global_menu_on_x11.sh path/to/tickwerk program-name
set -euo pipefail

program=$1 name=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/x11_session.sh"
python=$(python_with "dbus, gi")
# A private session bus, for the registrar alone.
run_on_private_session_bus "$@"
start_x_server
start_window_manager

calls="$work/registrar-calls.txt"
exec {ready}< <("$python" "$here/menu_registrar_stub.py" "$calls" 2>"$work/registrar.log")
pids+=($!)
read -r -t 20 -u "$ready" answer && [ "$answer" = ready ] || fail "the registrar did not start"

start_program "$program"
main=$(wait_for_window "$name") || fail "the main window did not appear"
activate_window "$main"

# The client area is 102 px high at 96 DPI; the menu bar adds its own row.
height=$(xdotool getwindowgeometry --shell "$main" | sed -n 's/^HEIGHT=//p')
[ "$height" -gt 110 ] || fail "the window is $height px high: its menu bar is not in it"

# "Info" shows in the window's own menu bar, where a click opens the About
# window; a bar handed to the registrar would leave the client area there.
xdotool mousemove --window "$main" 59 9 click 1
wait_for_window "Info zu $name" >/dev/null || fail "no \"Info\" at 59, 9 of the window's menu bar"

[ ! -s "$calls" ] || fail "the registrar was asked: $(tr '\n' ';' <"$calls")"
echo "Menu bar in the window, global-menu registrar never asked; 1 passed, 0 failed"
