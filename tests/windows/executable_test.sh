#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks tickwerk.exe as a Windows user receives it: one file for the GUI
# subsystem that needs no DLL besides Windows' own, carries no symbols, and
# holds its icon and version record.
# Usage: executable_test.sh objdump path/to/tickwerk.exe
set -euo pipefail

objdump=$1 exe=$2
failures=0
check() {
    local what=$1
    shift
    if "$@"; then echo "PASS: $what"; else echo "FAIL: $what"; failures=$((failures + 1)); fi
}

headers=$("$objdump" -p "$exe")
check "a GUI-subsystem program" grep -q '^Subsystem.*(Windows GUI)' <<<"$headers"
check "for 64-bit Windows" grep -q 'file format pei-x86-64' <<<"$headers"
dlls=$(awk '/DLL Name:/ {print tolower($3)}' <<<"$headers" | sort -u)
echo "imports: $(tr '\n' ' ' <<<"$dlls")"
# Qt, the C++ runtime and the thread library are linked in.
check "no DLL of Qt or of the toolchain" bash -c '! grep -Eq "^(qt6|libstdc|libgcc|libwinpthread|zlib)" <<<"$1"' _ "$dlls"
check "stripped" bash -c '"$1" -t "$2" 2>&1 | grep -q "no symbols"' _ "$objdump" "$exe"
check "with its resources (icon, version record)" grep -q '\.rsrc' <<<"$("$objdump" -h "$exe")"
echo "tickwerk.exe: $(stat -c %s "$exe") bytes; $failures failed"
[ "$failures" -eq 0 ]
