#!/bin/sh
# SPDX-License-Identifier: MIT
# Makes the tests' Wine prefix (WINEPREFIX) a Windows 10, which Qt 6 needs:
# a new prefix claims Windows 7. Given a DPI, sets the screen's to it, as
# Windows' display settings do; given font files besides, installs them in
# the prefix's Fonts folder, as Windows has its own faces there.
# Usage: prepare_wine_prefix.sh path/to/wine [DPI [font file...]]
set -eu
wine=$1
shift
"$wine" wineboot --init
"$wine" winecfg /v win10
"$wine" reg query 'HKLM\Software\Microsoft\Windows NT\CurrentVersion' /v CurrentVersion
if [ $# -gt 0 ]; then
    "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f
    shift
fi
if [ $# -gt 0 ]; then
    cp "$@" "$WINEPREFIX/drive_c/windows/Fonts/"
fi
# What the next program finds: the settings written, the fonts seen anew.
wineserver -w
