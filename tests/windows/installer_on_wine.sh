#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs Tickwerk under Wine as a Windows user's silent install (/S) does,
# checks what the installer laid out and registered, runs the installed
# program on a real X server with a window manager, and uninstalls it
# silently, which must leave nothing behind.
# Usage: installer_on_wine.sh wine installer.exe NAME version publisher
# NAME is the product's name (its folder, menu entry and uninstall key);
# WINEPREFIX names the Wine prefix.
set -euo pipefail

wine=$1 installer=$2 name=$3 version=$4 publisher=$5
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
folder="$WINEPREFIX/drive_c/Program Files/$name"
key="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$name"
failures=0

check() {
    local what=$1
    shift
    if "$@"; then
        echo "PASS: $what"
    else
        echo "FAIL: $what"
        failures=$((failures + 1))
    fi
}

# The value of one entry of the uninstall key, as reg prints it.
registered() {
    "$wine" reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' |
        sed -n "s/^ *$1 *REG_[A-Z_]* *//p"
}

start_menu_entries() {
    find "$WINEPREFIX/drive_c" -path "*Start Menu/Programs/$name/*" -name '*.lnk' 2>/dev/null
}

# Leftovers of an earlier run would hide what this one does.
"$wine" "$folder/Uninstall.exe" /S >/dev/null 2>&1 || true
wineserver -w

check "the installer exits with 0" "$wine" "$installer" /S
wineserver -w
check "it installs tickwerk.exe into Program Files\\$name" test -f "$folder/tickwerk.exe"
check "and an uninstaller beside it" test -f "$folder/Uninstall.exe"
check "it adds a Start-menu entry" grep -q "$name/$name.lnk\$" <(start_menu_entries)
check "the uninstaller is registered by name" [ "$(registered DisplayName)" = "$name" ]
check "with the version $version" [ "$(registered DisplayVersion)" = "$version" ]
check "with the publisher" [ "$(registered Publisher)" = "$publisher" ]
check "with the program's icon" grep -qF "$name\\tickwerk.exe" <<<"$(registered DisplayIcon)"

# Wine's desktop process of the commands above has no X server: let it end,
# so that the program's windows get one that has.
wineserver -w
check "the installed program opens its windows where they belong" \
    env TICKWERK_RUNNER="$wine" "$here/../x11/about_window_on_x11.sh" "$folder/tickwerk.exe" "$name"
wineserver -w

check "the uninstaller exits with 0" "$wine" "$folder/Uninstall.exe" /S
# It copies itself to a temporary folder and carries on from there.
wineserver -w
check "nothing is left under Program Files" [ ! -e "$folder" ]
check "nothing is left in the Start menu" [ -z "$(start_menu_entries)" ]
check "nothing is left in the uninstall key" bash -c "! '$wine' reg query '$key' >/dev/null 2>&1"

echo "Installer under Wine: $failures failed"
[ "$failures" -eq 0 ]
