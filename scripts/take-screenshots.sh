#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Takes the README's screenshots of both windows, as a user sees them on an
# X server with openbox: docs/screenshot.png (Liberation, the faces the
# windows map onto), docs/screenshot-2x.png (scaled twice by Qt) and
# docs/screenshot-dejavu.png (DejaVu as the only fonts). Run by hand; it
# builds the release preset and installs the X tools through dev.sh.
#   scripts/take-screenshots.sh
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
scripts/dev.sh deps test >/dev/null
cmake --preset release >/dev/null
cmake --build --preset release >/dev/null
program=build/release/bin/tickwerk
source tests/x11/x11_session.sh

# Starts Tickwerk with the given environment, puts its main window's frame at
# the given place, opens the About window beside it and takes the rectangle
# WxH+X+Y of the screen into the file.
shoot() {
    local file=$1 main_at=$2 crop=$3
    shift 3
    env "$@" QT_QPA_PLATFORM=xcb "$program" >>"$work/tickwerk.log" 2>&1 &
    local pid=$!
    local main about
    main=$(wait_for_window Tickwerk) || fail "the main window did not appear"
    # shellcheck disable=SC2086
    xdotool windowmove --sync "$main" ${main_at/,/ }
    activate_window "$main"
    xdotool key --clearmodifiers alt+i
    about=$(wait_for_window "Info zu Tickwerk") || fail "Alt+I did not open the About window"
    activate_window "$about"
    sleep 1 # a second of ticks: the lines show figures, the clock its time
    import -window root -crop "$crop" +repage "$file"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    wait_until_gone Tickwerk || true
}

start_x_server 2000x1000
start_window_manager

shoot docs/screenshot.png 530,129 700x230+145+99
shoot docs/screenshot-2x.png 1052,258 1360x440+301+228 QT_SCALE_FACTOR=2

dejavu=$(dirname "$(fc-match -f '%{file}' 'DejaVu Sans')")
cat >"$work/dejavu.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$dejavu</dir>
  <cachedir>$work/fontconfig-cache</cachedir>
  <include ignore_missing="yes">conf.d</include>
</fontconfig>
CONF
shoot docs/screenshot-dejavu.png 530,129 700x230+145+99 FONTCONFIG_FILE="$work/dejavu.conf"
echo "docs/screenshot.png, docs/screenshot-2x.png and docs/screenshot-dejavu.png taken"
