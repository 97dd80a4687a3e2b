#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks tickwerk.exe as a Windows user receives it: one file for the GUI
# subsystem that needs no DLL besides Windows' own and loads none of
# Direct3D's (nor, under Wine, the OpenGL behind them) before it is called,
# carries no symbols, and holds its icon, its version record tagged German
# and its manifest, read back by wrestool (icoutils).
# Usage: executable_test.sh objdump wrestool path/to/tickwerk.exe path/to/tickwerk.manifest
set -euo pipefail

objdump=$1 wrestool=$2 exe=$3 manifest=$4
source "$(dirname "${BASH_SOURCE[0]}")/../checks.sh"

headers=$("$objdump" -p "$exe")
check "a GUI-subsystem program" grep -q '^Subsystem.*(Windows GUI)' <<<"$headers"
check "for 64-bit Windows" grep -q 'file format pei-x86-64' <<<"$headers"
dlls=$(awk '/DLL Name:/ {print tolower($3)}' <<<"$headers" | sort -u)
echo "imports: $(tr '\n' ' ' <<<"$dlls")"
# Qt, the C++ runtime and the thread library are linked in.
check "no DLL of Qt or of the toolchain" bash -c '! grep -Eq "^(qt6|libstdc|libgcc|libwinpthread|zlib)" <<<"$1"' _ "$dlls"
check "no OpenGL or Direct3D DLL loaded at start" \
    bash -c '! grep -Eq "^(opengl32|d3d9|d3d11|d3d12|dxgi|d2d1)\.dll" <<<"$1"' _ "$dlls"
check "stripped" bash -c '"$1" -t "$2" 2>&1 | grep -q "no symbols"' _ "$objdump" "$exe"
check "with its resources (icon, version record)" grep -q '\.rsrc' <<<"$("$objdump" -h "$exe")"
resources=$("$wrestool" -l "$exe")
echo "$resources"
# Type 16 is the version record, 24 the manifest, 1031 German (Germany).
check "its version record tagged German (Germany), and only that" \
    test "$(grep -E -e '--type=16 ' <<<"$resources" | grep -oE -e '--language=[0-9]+')" = --language=1031
check "its manifest as resource 1, the one Windows reads at start" \
    cmp -s <("$wrestool" -x --raw --type=24 --name=1 "$exe") "$manifest"
echo "tickwerk.exe: $(stat -c %s "$exe") bytes"
finish_checks tickwerk.exe
