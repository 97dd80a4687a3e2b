#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks Tickwerk's installer under Wine as a Windows user meets it: the file
# (its version record, the pictures its pages show at each DPI), its pages
# clicked through as a user who takes every default does, what it installed
# and registered, the installed program on a real X server with a window
# manager, and the silent uninstall, which must leave nothing behind; then
# the same silently (/S) once more. Then over an earlier copy: an older
# version in a folder of the user's choice, replaced there, and the same
# version again, one copy each time; the uninstaller and the installer while
# the program runs, which change nothing and say so by their exit code; and
# the folders the installer made, taken away again.
# Usage: installer_on_wine.sh wine 7z installer_probe.exe installer.exe NAME VERSION PUBLISHER WELCOME.bmp HEADER.bmp cpack CPackConfig.cmake
# NAME is the product's name (its folder, menu entry, uninstall key and
# window title), PUBLISHER the author's name, WELCOME.bmp and HEADER.bmp the
# pictures of the welcome and finish pages and of the others' header at 96
# DPI (beside them the same with -144 and -192 for those DPI); cpack and the
# build's CPack configuration make the older version's installer;
# WINEPREFIX names the Wine prefix.
set -euo pipefail

wine=$1 sevenzip=$2 probe=$3 installer=$4 name=$5 version=$6 publisher=$7 welcome=$8 header=$9
cpack=${10} cpack_config=${11}
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
folder="$WINEPREFIX/drive_c/Program Files/$name"
key="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$name"
work=$(mktemp -d)
program=
trap '[ -z "$program" ] || kill "$program" 2>/dev/null; rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/../checks.sh"

# Whether a line of the text matches the extended regular expression; and
# whether none does.
has() { grep -qE "$1" <<<"$2"; }
lacks() { ! has "$@"; }

# The value of one entry of a key (the uninstall key unless told; "" for the
# key's default value, which reg names in the user's language), as reg
# prints it.
registered() {
    local entry=$1 at=${2:-$key}
    if [ -n "$entry" ]; then
        "$wine" reg query "$at" /v "$entry"
    else
        "$wine" reg query "$at" /ve
    fi 2>/dev/null | tr -d '\r' | sed -n "s/^ *${entry:-([^)]*)} *REG_[A-Z_]* *//p"
}

# What the Start menu holds of the program, one a line.
start_menu_entries() {
    find "$WINEPREFIX/drive_c" -path "*/Start Menu/Programs/*" -iname "$name*" \
        2>/dev/null | sed 's|.*/Start Menu/Programs/||' | LC_ALL=C sort
}

# Every copy of the program and of its uninstaller on drive C:, one a line.
copies() {
    find "$WINEPREFIX/drive_c" \( -iname tickwerk.exe -o -iname Uninstall.exe \) 2>/dev/null |
        sed "s|^$WINEPREFIX/drive_c/||" | LC_ALL=C sort
}

# Runs a Windows command line as written, waits for it and exits with its
# exit code: wine quotes an argument with spaces, which the installer's /D=
# and the uninstaller's _?= must not have.
run_as_written() {
    printf '@%s\r\n@exit /b %%errorlevel%%\r\n' "$1" >"$WINEPREFIX/drive_c/tickwerk-test.bat"
    "$wine" cmd /c 'C:\tickwerk-test.bat'
}

# The uninstaller in FOLDER (a Windows path) run silently and waited for:
# from its folder (_?=), as Windows' own callers who want its exit code do,
# since otherwise it goes on from a copy of itself and exits at once.
uninstall_waited_for() {
    run_as_written "\"$1\\Uninstall.exe\" /S _?=$1"
}

# A file's version record as the probe reads it through Windows.
version_record() {
    "$wine" "$probe" version "$("$wine" winepath -w "$1" | tr -d '\r')" | tr -d '\r'
}

# Whether HKLM\Software holds nothing that names the program or its publisher.
no_trace_in_software() {
    "$wine" reg export 'HKLM\Software' "$work/software.reg" /y >/dev/null 2>&1 &&
        ! iconv -f UTF-16 -t UTF-8 "$work/software.reg" | grep -iF -e "$name" -e "$publisher"
}

installed_kib() {
    find "$folder" -type f -printf '%s\n' | awk '{ sum += $1 } END { print int(sum / 1024) }'
}

uninstall_leaves_nothing() { # how
    check "the uninstaller exits with 0 ($1)" "$wine" "$folder/Uninstall.exe" /S
    # It copies itself to a temporary folder and carries on from there.
    wineserver -w
    check "nothing is left under Program Files" [ ! -e "$folder" ]
    check "nothing is left in the Start menu" [ -z "$(start_menu_entries)" ]
    check "nothing is left in the uninstall key" bash -c "! '$wine' reg query '$key' >/dev/null 2>&1"
    check "nothing of $name or $publisher is left under HKLM\\Software" no_trace_in_software
}

# Leftovers of an earlier run would hide what this one does: its uninstaller
# takes them away, and what an uninstaller that failed left goes by hand.
"$wine" "$folder/Uninstall.exe" /S >/dev/null 2>&1 || true
wineserver -w
rm -rf "$folder" "$WINEPREFIX/drive_c/Tickwerk-Test"
find "$WINEPREFIX/drive_c" -path "*/Start Menu/Programs/$name" -prune -exec rm -rf {} +
for leftover in "$key" "HKLM\\Software\\$publisher"; do
    "$wine" reg delete "$leftover" /f >/dev/null 2>&1 || true
done

# The file as Explorer's properties show it, and the pictures it carries.
record=$(version_record "$installer")
check "the installer's version record is German" has '^translation 0407' "$record"
for entry in "ProductName=$name" "ProductVersion=$version" "FileVersion=$version" \
    "CompanyName=$publisher" "FileDescription=.+"; do
    check "it has $entry" has "^$entry\$" "$record"
done
for picture in "modern-wizard.bmp $welcome" "modern-header.bmp $header" \
    "tickwerk-installer-144.bmp ${welcome%.bmp}-144.bmp" "tickwerk-installer-192.bmp ${welcome%.bmp}-192.bmp" \
    "tickwerk-installer-header-144.bmp ${header%.bmp}-144.bmp" \
    "tickwerk-installer-header-192.bmp ${header%.bmp}-192.bmp"; do
    read -r shown file <<<"$picture"
    check "its pages show $(basename "$file")" \
        cmp -s <("$sevenzip" e -so "$installer" "\$PLUGINSDIR/$shown" 2>/dev/null) "$file"
done

# Its pages, one after the other, on an X server of their own, where the
# program the finish page starts opens too.
pages=$("$here/on_x_server.sh" "$wine" "$probe" pages "$("$wine" winepath -w "$installer" | tr -d '\r')" "$name" |
    tr -d '\r') || true
sed 's/^/  | /' <<<"$pages"
check "clicked through, the installer exits with 0" has '^installer exit code 0$' "$pages"
check "no page asks to accept the licence" lacks 'Lizenz|Annehmen' "$pages"
check "its pages name \"$name $version\" at the bottom" has "^$name $version\$" "$pages"
check "and nowhere Nullsoft" lacks 'Nullsoft' "$pages"
check "its finish page offers to start $name, ticked" has "^\\[x\\] $name starten\$" "$pages"
check "which opens $name's window" has "^opened $name\$" "$pages"
check "and it closes as asked" has "^closed $name\$" "$pages"

check "it installs tickwerk.exe into Program Files\\$name" test -f "$folder/tickwerk.exe"
check "with its licence" test -f "$folder/LICENSE.txt"
check "and an uninstaller beside it" test -f "$folder/Uninstall.exe"
check "the Start menu holds one shortcut, straight in Programs" [ "$(start_menu_entries)" = "$name.lnk" ]
check "the uninstaller is registered by name" [ "$(registered DisplayName)" = "$name" ]
check "with the version $version" [ "$(registered DisplayVersion)" = "$version" ]
check "with the publisher $publisher" [ "$(registered Publisher)" = "$publisher" ]
check "with the program's icon" grep -qF "$name\\tickwerk.exe" <<<"$(registered DisplayIcon)"
check "with the folder" [ "$(registered InstallLocation)" = "C:\\Program Files\\$name" ]
estimated=$(($(registered EstimatedSize))) installed=$(installed_kib)
difference=$((estimated - installed))
check "with the size, $estimated KiB of $installed KiB installed" [ "${difference#-}" -le 1 ]
check "it notes its folder under HKLM\\Software\\$publisher\\$name" \
    [ "$(registered "" "HKLM\\Software\\$publisher\\$name")" = "C:\\Program Files\\$name" ]
check "the installed program names $publisher as its company" \
    has "^CompanyName=$publisher\$" "$(version_record "$folder/tickwerk.exe")"

# Wine's desktop process of the commands above has no X server: let it end,
# so that the program's windows get one that has.
wineserver -w
check "the installed program opens its windows where they belong" \
    env TICKWERK_RUNNER="$wine" "$here/../x11/about_window_on_x11.sh" "$folder/tickwerk.exe" "$name"
wineserver -w
uninstall_leaves_nothing "after the pages"

# Silently, as an administrator's script installs it.
check "the installer exits with 0 (/S)" "$wine" "$installer" /S
wineserver -w
check "it installs tickwerk.exe" test -f "$folder/tickwerk.exe"
check "and registers its uninstaller" [ "$(registered DisplayName)" = "$name" ]
uninstall_leaves_nothing "/S"

# Over an older version in a folder the user chose, whose parent the older
# installer made: the folder is offered again and the copy there replaced.
"$cpack" --config "$cpack_config" -G NSIS -D CPACK_PACKAGE_VERSION=0.99 \
    -D CPACK_PACKAGE_FILE_NAME=older -B "$work/older" >/dev/null
chosen='C:\Tickwerk-Test\Apps\'"$name"
chosen_folder="$WINEPREFIX/drive_c/Tickwerk-Test/Apps/$name"
mkdir -p "$WINEPREFIX/drive_c/Tickwerk-Test"
check "the older version installs into $chosen (/S)" "$wine" "$work/older/older.exe" /S "/D=$chosen"
wineserver -w
check "and registers as 0.99" [ "$(registered DisplayVersion)" = 0.99 ]
pages=$("$here/on_x_server.sh" "$wine" "$probe" pages "$("$wine" winepath -w "$installer" | tr -d '\r')" "$name" |
    tr -d '\r') || true
sed 's/^/  | /' <<<"$pages"
# (as NSIS reads it from the registry: with a backslash at its end)
check "over it, clicked through, the installer offers $chosen" grep -qxF -e "$chosen" -e "$chosen\\" <<<"$pages"
check "and exits with 0" has '^installer exit code 0$' "$pages"
wineserver -w
one_copy="$(printf '%s\n' "${chosen_folder#"$WINEPREFIX/drive_c/"}/Uninstall.exe" \
    "${chosen_folder#"$WINEPREFIX/drive_c/"}/tickwerk.exe")"
check "which leaves one copy, there" [ "$(copies)" = "$one_copy" ]
check "registered as $version, there" \
    [ "$(registered DisplayVersion) $(registered InstallLocation)" = "$version $chosen" ]
check "with one shortcut" [ "$(start_menu_entries)" = "$name.lnk" ]
check "the same version again (/S) exits with 0" "$wine" "$installer" /S
wineserver -w
check "and leaves one copy, there" [ "$(copies)" = "$one_copy" ]

# While the program runs (here without a display: Wine's null driver),
# neither the uninstaller nor the installer removes or replaces anything.
# It runs once Wine has mapped its file, which Windows then will not delete.
"$wine" "$chosen_folder/tickwerk.exe" &
program=$!
runs() {
    local round
    for round in $(seq 600); do
        grep -qF "$chosen_folder/tickwerk.exe" "/proc/$program/maps" 2>/dev/null && return 0
        kill -0 "$program" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}
check "the installed program runs" runs
before=$(cd "$WINEPREFIX/drive_c" && find Tickwerk-Test -type f -printf '%p %s %T@\n' | LC_ALL=C sort)
unchanged() { [ "$(cd "$WINEPREFIX/drive_c" && find Tickwerk-Test -type f -printf '%p %s %T@\n' | LC_ALL=C sort)" = "$before" ]; }
uninstall_waited_for "$chosen" && status=0 || status=$?
check "the uninstaller exits with 2 while it runs (/S), not 0 ($status)" [ "$status" = 2 ]
check "and leaves every file" unchanged
check "its shortcut" [ "$(start_menu_entries)" = "$name.lnk" ]
check "and its uninstall key" [ "$(registered DisplayVersion)" = "$version" ]
"$wine" "$installer" /S && status=0 || status=$?
check "the installer exits with 2 over it while it runs (/S), not 0 ($status)" [ "$status" = 2 ]
check "and leaves every file" unchanged
kill "$program"
wait "$program" || true
program=
wineserver -w

# Once it has ended: every file goes, but the uninstaller that was waited
# for, which cannot delete itself.
uninstall_waited_for "$chosen" && status=0 || status=$?
check "then the uninstaller exits with 0 (/S)" [ "$status" = 0 ]
wineserver -w
check "leaving only itself, as a waited-for uninstaller does" \
    [ "$(copies)" = "${chosen_folder#"$WINEPREFIX/drive_c/"}/Uninstall.exe" ]
# The folders the installer made go with the last file, the one that was
# there before stays: when the copy moves to another folder, and when it is
# uninstalled.
rm -rf "$WINEPREFIX/drive_c/Tickwerk-Test/Apps"
"$wine" "$installer" /S "/D=$chosen"
wineserver -w
windows_installer=$("$wine" winepath -w "$installer" | tr -d '\r')
check "installed into Program Files instead (/S), it exits with 0" \
    run_as_written "\"$windows_installer\" /S /D=C:\\Program Files\\$name"
wineserver -w
check "which leaves one copy, there" \
    [ "$(copies)" = "$(printf '%s\n' "Program Files/$name/Uninstall.exe" "Program Files/$name/tickwerk.exe")" ]
check "and takes away $chosen and the folder above it that the installer made" \
    [ ! -e "$WINEPREFIX/drive_c/Tickwerk-Test/Apps" ]
check "but not the one that was there before" [ -d "$WINEPREFIX/drive_c/Tickwerk-Test" ]
"$wine" "$installer" /S "/D=$chosen"
wineserver -w
"$wine" "$chosen_folder/Uninstall.exe" /S
wineserver -w
check "nothing is left on drive C:" [ -z "$(copies)" ]
check "an uninstall removes $chosen and the folder above it that the installer made" \
    [ ! -e "$WINEPREFIX/drive_c/Tickwerk-Test/Apps" ]
check "but not the one that was there before" [ -d "$WINEPREFIX/drive_c/Tickwerk-Test" ]
check "nothing is left in the uninstall key" bash -c "! '$wine' reg query '$key' >/dev/null 2>&1"
rm -rf "$WINEPREFIX/drive_c/Tickwerk-Test" "$WINEPREFIX/drive_c/tickwerk-test.bat"

finish_checks "Installer under Wine"
