#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Tickwerk for Windows draws with Qt's raster engine and needs no graphics
# stack: started under Wine on a real X server with a window manager, with
# its main window and then its About window shown, the process maps none of
# Windows' OpenGL or Direct3D DLLs and none of the host's OpenGL libraries
# (Mesa's software renderer and the LLVM it compiles with).
# Usage: no_opengl_on_wine.sh wine path/to/tickwerk.exe NAME
# NAME is the program's name as its main window's title shows it.
set -euo pipefail

wine=$1 program_file=$2 name=$3
source "$(dirname "${BASH_SOURCE[0]}")/../x11/x11_session.sh"
start_x_server
start_window_manager

# The process's mapped files that belong to OpenGL or Direct3D.
graphics_libraries() {
    awk '{ print $6 }' /proc/"$1"/maps | grep -ioE \
        '(opengl32|wined3d|d3d8|d3d9|d3d10[_0-9]*|d3d11|d3d12|dxgi|d2d1)\.dll|lib(GL|GLX|EGL|LLVM|gallium|glapi)[^/]*\.so[.0-9]*|[a-z0-9_]*_dri\.so' |
        sort -u | tr '\n' ' ' || true
}

TICKWERK_RUNNER=$wine start_program "$program_file"
program=${pids[-1]}
main=$(wait_for_window "$name") || fail "the main window did not appear"
failures=0
for shown in "the main window" "the About window"; do
    if [ "$shown" = "the About window" ]; then
        activate_window "$main"
        xdotool key --clearmodifiers alt+i
        wait_for_window "Info zu $name" >/dev/null || fail "Alt+I did not open the About window"
    fi
    sleep 1 # what it loads while it paints
    mapped=$(graphics_libraries "$program")
    if [ -z "$mapped" ]; then
        echo "PASS: with $shown shown, no OpenGL or Direct3D library is mapped"
    else
        echo "FAIL: with $shown shown, mapped: $mapped"
        failures=$((failures + 1))
    fi
done
echo "Resident: $(awk '/^VmRSS/ { print $2, $3 }' /proc/"$program"/status)"
echo "No OpenGL under Wine: $((2 - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
