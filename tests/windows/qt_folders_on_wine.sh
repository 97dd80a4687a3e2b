#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Tickwerk for Windows takes Qt's own folders (where Qt reads its logging
# rules, qtlogging.ini, among others) from the folder the program lies in,
# never from the one its Qt libraries name (where Qt was to be installed when
# it was built): rules beside a copy of the program are read, rules in that
# folder on the drive the program was started from are not.
# Qt's warnings under Wine (the screen's DPI awareness it cannot set) show
# whether a file's rules were read: `*=false` silences them.
# Usage: qt_folders_on_wine.sh wine path/to/tickwerk.exe NAME
set -euo pipefail

wine=$1 program_file=$2 name=$3
here="$(dirname "${BASH_SOURCE[0]}")"
source "$here/../x11/x11_session.sh"
source "$here/../checks.sh"
start_x_server
start_window_manager

folder="$work/program"
mkdir -p "$folder"
cp "$program_file" "$folder/tickwerk.exe"
drive_root="$WINEPREFIX/drive_c"
silencing_rules=$'[Rules]\n*=false\n'

# Starts the copy from drive C:'s root, waits for its main window, closes it
# and prints what it wrote.
run_once() {
    rm -f "$work/tickwerk.log"
    cd "$drive_root"
    TICKWERK_RUNNER=$wine start_program "$folder/tickwerk.exe"
    cd - >/dev/null
    local main
    main=$(wait_for_window "$name") || fail "the main window did not appear"
    activate_window "$main"
    xdotool key --clearmodifiers alt+F4
    wait_until_gone "$name" || fail "Alt+F4 did not close the main window"
    wait "${pids[-1]}" || true
    unset 'pids[-1]'
    wait_for_wine
    cat "$work/tickwerk.log"
}

writes_qt_lines() { grep -q '^qt\.' <<<"$1"; }

check "Qt's warnings show without rules" writes_qt_lines "$(run_once)"

# The folder Qt's libraries name, a Unix-style path: on the current drive.
built_for=$(strings "$program_file" | sed -n 's/^qt_prfxpath=//p' | head -n1)
[ -n "$built_for" ] || fail "no Qt prefix found in $program_file"
mkdir -p "$drive_root/$built_for"
printf '%s' "$silencing_rules" >"$drive_root/$built_for/qtlogging.ini"
check "rules in the folder Qt was built for ($built_for) are not read" writes_qt_lines "$(run_once)"
rm -rf "${drive_root:?}/$(cut -d/ -f2 <<<"$built_for")"

printf '%s' "$silencing_rules" >"$folder/qtlogging.ini"
check "rules beside the program are read" bash -c '! grep -q "^qt\." <<<"$1"' _ "$(run_once)"

finish_checks "Qt's folders"
