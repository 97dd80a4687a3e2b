#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Qt for Windows once per machine: Debian's own qt6-base source, the
# version of the installed host tools, cross-built with mingw-w64 (posix
# threads) as static Release libraries (Core, Gui, Widgets, Test and the
# Windows platform and style plugins). Prints the installed prefix on stdout.
#
#   scripts/windows-qt/build-qt.sh [cache folder]
#
# The result lands in the cache folder (default
# ${XDG_CACHE_HOME:-$HOME/.cache}/tickwerk/qt-windows), in a subfolder named
# for the Qt version and a hash of the options: a second run finds it there.
# The source comes through a private apt configuration whose deb-src entries
# are derived from the system's own apt sources; those stay untouched.
# TICKWERK_QT_JOBS sets the build's parallel jobs (default: all cores).
set -euo pipefail

# All of it in one block, read whole before it runs: bash reads a script as
# it goes, and this one runs long enough to be edited meanwhile.
{

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
toolchain="$here/../../cmake/toolchains/x86_64-w64-mingw32.cmake"
cache_root="${1:-${XDG_CACHE_HOME:-$HOME/.cache}/tickwerk/qt-windows}"
jobs="${TICKWERK_QT_JOBS:-$(nproc)}"

log() { printf 'build-qt: %s\n' "$*" >&2; }

# The host tools (moc, rcc, uic) come from Debian's qt6-base-dev-tools: the
# target libraries must be of the same source version.
source_version="$(dpkg-query -W -f='${source:Version}' qt6-base-dev-tools)"
qt_version="${source_version%%+*}"
multiarch="$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -print-multiarch)"

# Only modules and features the program and its tests use; the rest is off
# to keep the build short. Found necessary in 6.4.2: no wintab.h in Debian's
# source (tabletevent off), the Windows plugin needs OpenGL (dynamic, nothing
# extra) and Direct2D (its DirectWrite font database).
qt_options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=OFF
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DQT_BUILD_TOOLS_WHEN_CROSSCOMPILING=OFF
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/$multiarch/cmake
    -DFEATURE_tabletevent=OFF
    -DFEATURE_opengl_dynamic=ON
    -DFEATURE_direct2d=ON
    -DFEATURE_network=OFF
    -DFEATURE_sql=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_testlib=ON
    -DFEATURE_widgets=ON
    -DFEATURE_system_zlib=OFF
    -DFEATURE_sql_sqlite=OFF
    -DFEATURE_imageformat_bmp=ON
    -DFEATURE_imageformat_png=ON
    -DFEATURE_imageformat_jpeg=OFF
    -DFEATURE_jpeg=OFF
    -DFEATURE_gif=OFF
)
# The compilers' versions count too: a newer mingw-w64 builds a new Qt.
compilers="$(x86_64-w64-mingw32-g++-posix -dumpfullversion) $(x86_64-w64-mingw32-ld --version | head -n1)"
options_hash="$(printf '%s\n' "$source_version" "$compilers" "${qt_options[@]}" | sha256sum | cut -c1-12)"
prefix="$cache_root/$qt_version-$options_hash"

if [ -f "$prefix/.complete" ]; then
    log "reusing $prefix"
    printf '%s\n' "$prefix"
    exit 0
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/tickwerk-qt.XXXXXX")"
trap 'rm -rf "$work"' EXIT

# deb-src twins of the system's deb entries (one-line and deb822 files).
write_source_list() {
    local file
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$file" ] || continue
        sed -n 's/^[[:space:]]*deb\([[:space:]]\)/deb-src\1/p' "$file"
    done
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        awk '
            function flush() {
                if (types ~ /(^|[ \t])deb([ \t]|$)/ && uris != "" && enabled != "no") {
                    printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n", uris, suites, comps
                    if (signed != "") printf "Signed-By: %s\n", signed
                    printf "\n"
                }
                types = uris = suites = comps = signed = enabled = ""
            }
            /^[ \t]*#/ { next }
            /^[ \t]*$/ { flush(); next }
            { key = tolower($1); sub(/^[^:]*:[ \t]*/, "") }
            key == "types:" { types = $0 }
            key == "uris:" { uris = $0 }
            key == "suites:" { suites = $0 }
            key == "components:" { comps = $0 }
            key == "signed-by:" { signed = $0 }
            key == "enabled:" { enabled = tolower($0) }
            END { flush() }
        ' "$file"
    done
}

mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/apt/parts" "$work/src"
list_file="$work/apt/parts/tickwerk.list"
sources_file="$work/apt/parts/tickwerk.sources"
write_source_list | awk '/^deb-src /' >"$list_file"
write_source_list | awk '!/^deb-src /' >"$sources_file"
apt_options=(
    -o "Dir::Etc::SourceList=/dev/null"
    -o "Dir::Etc::SourceParts=$work/apt/parts"
    -o "Dir::State::Lists=$work/apt/lists"
    -o "Dir::Cache=$work/apt/cache"
    -o "Debug::NoLocking=1"
)
# The downloads land in folders of this user, who fetches them too.
apt_options+=(-o "APT::Sandbox::User=$(id -un)")

log "fetching the qt6-base $source_version source"
apt-get "${apt_options[@]}" -q update >&2
(cd "$work/src" && apt-get "${apt_options[@]}" -q source "qt6-base=$source_version" >&2)
source_dir="$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base*' | head -n1)"
[ -n "$source_dir" ] || { log "no unpacked qt6-base source"; exit 1; }

log "configuring Qt $qt_version for Windows into $prefix"
rm -rf "$prefix"
cmake -S "$source_dir" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    "${qt_options[@]}" >&2
log "building with $jobs jobs"
cmake --build "$work/build" --parallel "$jobs" >&2
cmake --install "$work/build" >&2
touch "$prefix/.complete"
log "done: $prefix"
printf '%s\n' "$prefix"
exit 0
}
