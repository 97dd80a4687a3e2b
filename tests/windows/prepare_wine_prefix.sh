#!/bin/sh
# SPDX-License-Identifier: MIT
# Makes the tests' Wine prefix (WINEPREFIX) a Windows 10, which Qt 6 needs:
# a new prefix claims Windows 7.
# Usage: prepare_wine_prefix.sh path/to/wine
set -eu
wine=$1
"$wine" wineboot --init
"$wine" winecfg /v win10
"$wine" reg query 'HKLM\Software\Microsoft\Windows NT\CurrentVersion' /v CurrentVersion
