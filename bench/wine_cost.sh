#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What Tickwerk for Windows costs to start under Wine, side by side with the
# plain version (bench/plain_window.cpp, the same window from plain Qt
# widgets) cross-built the same way against the same Qt for Windows. Both
# run on one X server with a window manager, one at a time in alternating
# rounds, with Wine already running (its server and desktop up, as in a
# session where a program ran before).
#
#   bench/wine_cost.sh [--rounds N]
#
# Prints per program the medians over the rounds of: the time from start to
# the main window being mapped, and the resident memory a second later and
# what of it is the process's own (anonymous); then the OpenGL and Direct3D
# libraries each maps, which a raster-drawn window needs none of. Builds
# into build/windows-bench/<Qt's folder>. Run by hand on an otherwise quiet
# machine; it is no test and asserts nothing.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
source bench/statistics.sh

rounds=5
while [ $# -gt 0 ]; do
    case "$1" in
    --rounds) rounds=$2; shift 2 ;;
    *) echo "usage: $0 [--rounds N]" >&2; exit 2 ;;
    esac
done

# Qt for Windows as build-qt.sh builds it, or another build of it named in
# TICKWERK_QT_WINDOWS_PREFIX; a build folder for each.
TICKWERK_QT_WINDOWS_PREFIX="${TICKWERK_QT_WINDOWS_PREFIX:-$(scripts/windows-qt/build-qt.sh)}"
export TICKWERK_QT_WINDOWS_PREFIX
build=build/windows-bench/$(basename "$TICKWERK_QT_WINDOWS_PREFIX")
cmake --preset windows -B "$build" -DTICKWERK_BUILD_BENCHMARKS=ON -DTICKWERK_BUILD_TESTS=OFF \
    >/dev/null
cmake --build "$build" --target tickwerk plain_window >/dev/null
declare -A program=(
    [tickwerk]=$build/bin/tickwerk.exe
    [plain]=$build/plain_window.exe
)
declare -A title=([tickwerk]=Tickwerk [plain]="Tickwerk plain")
names=(tickwerk plain)

work=$(mktemp -d)
pids=()
export WINEPREFIX=$work/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
cleanup() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    wineserver -k 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=("$!")
read -r -t 20 -u "$displayfd" number || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$number"
openbox >"$work/openbox.log" 2>&1 &
pids+=("$!")
timeout 20 bash -c 'until xprop -root _OB_THEME 2>/dev/null | grep -q =; do sleep 0.1; done'

tests/windows/prepare_wine_prefix.sh wine >"$work/prefix.log" 2>&1
# Wine's server stays up between the programs, as in a running session.
wineserver -w
wineserver -p

now_ns() { date +%s%N; }

# Prints the milliseconds from `start` until a window with the exact title
# is mapped, waiting at most 20 s.
wait_mapped() {
    local title=$1 start=$2 deadline
    deadline=$(($(now_ns) + 20000000000))
    until xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; do
        [ "$(now_ns)" -lt "$deadline" ] || { echo "no window \"$title\"" >&2; return 1; }
        sleep 0.002
    done
    echo $((($(now_ns) - start) / 1000000))
}

# The OpenGL and Direct3D libraries the process maps, Windows' and the
# host's, by name.
graphics_libraries() {
    awk '{ print $6 }' /proc/"$1"/maps | grep -ioE \
        '(opengl32|wined3d|d3d9|d3d11|dxgi|d2d1)\.dll|lib(GL|GLX|EGL|LLVM|gallium|glapi)[^/]*\.so[.0-9]*|[a-z0-9_]*_dri\.so' |
        sort -u | tr '\n' ' ' || true
}

measure() {
    local name=$1 start pid mapped rss anon
    start=$(now_ns)
    wine "${program[$name]}" >"$work/$name.log" 2>&1 &
    pid=$!
    pids+=("$pid")
    mapped=$(wait_mapped "${title[$name]}" "$start")
    sleep 1
    rss=$(awk '/^VmRSS/ { print $2 }' /proc/"$pid"/status)
    anon=$(awk '/^RssAnon/ { print $2 }' /proc/"$pid"/status)
    printf '%s %s %s %s\n' "$name" "$mapped" "$rss" "$anon" >>"$work/rounds"
    graphics_libraries "$pid" >"$work/$name.graphics"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    timeout 20 bash -c "while xdotool search --name '^${title[$name]}\$' >/dev/null 2>&1; do sleep 0.05; done" || true
}

# A first start of each, not counted, leaves Wine's server, its desktop and
# the page cache as later starts find them.
for name in "${names[@]}"; do
    measure "$name"
done
: >"$work/rounds"

echo "Tickwerk for Windows and the plain version under $(wine --version) on $DISPLAY" \
    "(Xvfb, openbox): $rounds rounds"
for round in $(seq "$rounds"); do
    for i in 0 1; do
        measure "${names[$(((i + round - 1) % 2))]}"
    done
done

awk -v names="${names[*]}" "$statistics_awk"'
    { for (k = 2; k <= 4; k++) values[$1, k] = values[$1, k] " " $k }
    END {
        median_header(names, 12, 14)
        median_row("mapped_ms", 2, 1, 12, 14, 1)
        median_row("RSS_MiB", 3, 1024, 12, 14, 1)
        median_row("anon_MiB", 4, 1024, 12, 14, 1)
    }' "$work/rounds"
for name in "${names[@]}"; do
    echo "OpenGL and Direct3D libraries mapped by $name: $(cat "$work/$name.graphics")"
done | sed 's/: $/: none/'
