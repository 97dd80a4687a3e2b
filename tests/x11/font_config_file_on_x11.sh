#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts Tickwerk with FONTCONFIG_FILE naming what fontconfig would hang on
# or read without end (a FIFO nobody writes, /dev/zero under an address-space
# limit), and with what it reads as it should (a file, a folder): each time
# the window opens and answers the keyboard (Alt+I opens the About window),
# and only the first two say in one line that the variable is set aside.
# Usage: font_config_file_on_x11.sh path/to/tickwerk NAME
set -euo pipefail

program_file=$1 name=$2
source "$(dirname "${BASH_SOURCE[0]}")/x11_session.sh"
start_x_server
start_window_manager

mkfifo "$work/fonts.fifo"
cp /etc/fonts/fonts.conf "$work/fonts.conf"
mkdir "$work/fonts.d" && cp /etc/fonts/fonts.conf "$work/fonts.d/10-all.conf"
# Under AddressSanitizer, which maps terabytes at start, its own limit.
if [ -n "${ASAN_OPTIONS:-}" ]; then
    export ASAN_OPTIONS="$ASAN_OPTIONS:hard_rss_limit_mb=2000"
    limit=unlimited
else
    limit=4000000 # KiB
fi

# A name without a folder is looked for in these folders, then fontconfig's.
export FONTCONFIG_PATH=$work
passed=0
# name|FONTCONFIG_FILE|the line expected, if any
while IFS='|' read -r case file line; do
    : >"$work/tickwerk.log"
    (ulimit -v "$limit" && FONTCONFIG_FILE=$file exec "$program_file") >"$work/tickwerk.log" 2>&1 &
    pids+=($!)
    main=$(wait_for_window "$name") || fail "$case: the window did not appear"
    activate_window "$main"
    xdotool key --clearmodifiers alt+i
    wait_for_window "Info zu $name" >/dev/null || fail "$case: Alt+I did not open the About window"
    said=$(grep '^tickwerk:' "$work/tickwerk.log" || true)
    [ "$said" = "$line" ] || fail "$case: said \"$said\", not \"$line\""
    kill "${pids[-1]}"
    wait "${pids[-1]}" 2>/dev/null || true
    unset 'pids[-1]' # ended: not one for the cleanup to stop
    echo "PASS: $case"
    passed=$((passed + 1))
done <<CASES
a FIFO nobody writes|$work/fonts.fifo|tickwerk: FONTCONFIG_FILE=$work/fonts.fifo wird nicht beachtet (keine gewöhnliche Datei).
a FIFO by name in FONTCONFIG_PATH|fonts.fifo|tickwerk: FONTCONFIG_FILE=fonts.fifo wird nicht beachtet (keine gewöhnliche Datei).
/dev/zero|/dev/zero|tickwerk: FONTCONFIG_FILE=/dev/zero wird nicht beachtet (keine gewöhnliche Datei).
a file|$work/fonts.conf|
a folder|$work/fonts.d|
CASES
echo "FONTCONFIG_FILE on X11: $passed passed, 0 failed"
