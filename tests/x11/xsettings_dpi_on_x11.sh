#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Changes the screen's DPI while Tickwerk runs, as a desktop's settings
# manager does when the user picks another scale: xsettingsd publishes
# Xft/DPI over XSETTINGS and publishes it anew on SIGHUP. Both windows must
# follow, each to the size it has when the program starts at that DPI, and
# back again. TICKWERK_TEST_QT_SCALING=0 runs it with Qt's scaling off, where
# the fonts follow the DPI and the windows are laid out anew for them.
# Usage: xsettings_dpi_on_x11.sh path/to/tickwerk program-name [window-manager]
set -euo pipefail

program=$1
name=$2
manager=${3:-openbox}
source "$(dirname "${BASH_SOURCE[0]}")/x11_session.sh"
# xfwm4 reads its settings over the session bus: a private one for all.
run_on_private_session_bus "$@"

start_x_server
start_window_manager "$manager"

# Xft/DPI is given in 1024ths of a dot per inch. The manager says each time
# it has read its settings.
settings="$work/xsettingsd.conf"
publish_dpi() {
    local reads
    echo "Xft/DPI $(($1 * 1024))" >"$settings"
    if [ -z "${settings_manager:-}" ]; then
        xsettingsd -c "$settings" >"$work/xsettingsd.log" 2>&1 &
        pids+=($!)
        settings_manager=$!
        timeout 20 bash -c "until grep -q 'Took ownership' '$work/xsettingsd.log'; do sleep 0.1; done" ||
            fail "xsettingsd did not start"
        return
    fi
    reads=$(grep -c 'Loaded' "$work/xsettingsd.log")
    kill -HUP "$settings_manager"
    timeout 20 bash -c "until [ \$(grep -c 'Loaded' '$work/xsettingsd.log') -gt $reads ]; do sleep 0.1; done" ||
        fail "xsettingsd did not read its settings again"
}

# Takes a picture of the window once it is painted: once two pictures taken
# a moment apart agree (a window that has just appeared may not be yet).
picture_of() {
    local window=$1 file=$2 deadline=$((SECONDS + 5))
    import -window "$window" "$file"
    sleep 0.3
    until import -window "$window" "$file.next.png" &&
        [ "$(compare -metric AE "$file" "$file.next.png" null: 2>&1)" = 0 ]; do
        [ "$SECONDS" -lt "$deadline" ] || fail "window $window does not come to rest"
        mv "$file.next.png" "$file"
        sleep 0.3
    done
    rm -f "$file.next.png"
}

scaling=${TICKWERK_TEST_QT_SCALING:-1}
# Starts the program and opens its About window; sets main and about to
# their ids.
# Within a bound of memory, as on a machine that lends none it does not have:
# following the DPI must not reserve more than the windows need.
if [ -n "${ASAN_OPTIONS:-}" ]; then
    export ASAN_OPTIONS="$ASAN_OPTIONS:hard_rss_limit_mb=2000"
    limit=unlimited # AddressSanitizer maps terabytes at start
else
    limit=4000000 # KiB
fi
open_windows() {
    start_program bash -c 'ulimit -v "$1" && shift && exec "$@"' _ "$limit" \
        env QT_ENABLE_HIGHDPI_SCALING="$scaling" "$program"
    main=$(wait_for_window "$name") || fail "the main window did not appear"
    about=$(open_about_window "$main" "$name") || fail "Alt+I did not open the About window"
}

# Both windows as a program started at 192 DPI has them.
publish_dpi 192
open_windows
main_192=$(size_of "$main") about_192=$(size_of "$about")
picture_of "$about" "$work/about-192.png"
kill "${pids[-1]}"
wait "${pids[-1]}" 2>/dev/null || true
wait_until_gone "$name" || fail "the first program did not end"

# Started at 96, then 192 and 96 again while it runs.
publish_dpi 96
open_windows
main_96=$(size_of "$main") about_96=$(size_of "$about")
picture_of "$about" "$work/about-96.png"
[ "$main_96" != "$main_192" ] || fail "the main window is $main_96 at 96 and at 192 DPI"
for dpi in 192 96; do
    publish_dpi "$dpi"
    wanted_main=main_$dpi wanted_about=about_$dpi
    wait_for_size "$main" "${!wanted_main}" ||
        fail "main window $(size_of "$main") once the DPI is $dpi, not ${!wanted_main} as started so"
    wait_for_size "$about" "${!wanted_about}" ||
        fail "About window $(size_of "$about") once the DPI is $dpi, not ${!wanted_about} as started so"
    # Its texts are fixed: it looks as started so, pixel for pixel, once
    # it has been painted anew.
    # On top: the main window, grown, may cover part of it, and a window's
    # picture is of what the screen shows there.
    deadline=$((SECONDS + 5))
    until xdotool windowraise "$about" && sleep 0.1 && import -window "$about" "$work/about.png" &&
        [ "$(compare -metric AE "$work/about.png" "$work/about-$dpi.png" null: 2>&1)" = 0 ]; do
        [ "$SECONDS" -lt "$deadline" ] ||
            fail "once the DPI is $dpi, the About window differs from one started so in $(compare -metric AE "$work/about.png" "$work/about-$dpi.png" null: 2>&1) pixels"
        sleep 0.2
    done
done
echo "Both windows follow the DPI to their size at it ($main_96, $about_96 at 96; $main_192, $about_192 at 192); 1 passed, 0 failed"
