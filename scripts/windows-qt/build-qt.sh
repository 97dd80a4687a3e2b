#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Qt for Windows once per machine: Debian's own qt6-base source, the
# version of the installed host tools, with the changes in patches/ and
# without what the program does not use, cross-built with mingw-w64 (posix
# threads) as static Release libraries optimised for size (Core, Gui,
# Widgets, Test and the Windows platform and style plugins). Prints the
# installed prefix on stdout.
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
# to keep the build short and the program small. Found necessary in 6.4.2:
# no wintab.h in Debian's source (tabletevent off); Direct2D stays for the
# DirectWrite font engine, but not its own platform plugin (direct2d1_1); the
# Vista style needs item views, QTextEdit and QInputDialog, and drag and drop
# (whose cursors are XPM images) compiles only when it is on. Widgets draw
# with the raster engine: no OpenGL (INPUT_opengl=no, as -no-opengl), no
# Vulkan. Static builds already compile with -ffunction-sections
# -fdata-sections and link with --gc-sections (Qt's gc_binaries); optimising
# for size (-Os) takes nearly a third off the program besides.
qt_options=(
    -DCMAKE_BUILD_TYPE=Release
    -DFEATURE_optimize_size=ON
    -DBUILD_SHARED_LIBS=OFF
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DQT_BUILD_TOOLS_WHEN_CROSSCOMPILING=OFF
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/$multiarch/cmake
    -DFEATURE_tabletevent=OFF
    -DINPUT_opengl=no
    -DFEATURE_vulkan=OFF
    -DFEATURE_direct2d=ON
    -DFEATURE_direct2d1_1=OFF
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
    -DFEATURE_imageformat_ppm=OFF
    -DFEATURE_imageformat_xbm=OFF
    -DFEATURE_movie=OFF
    -DFEATURE_pdf=OFF
    # Core: no MIME database, XML, shared memory, proxy models
    -DFEATURE_mimetype=OFF
    -DFEATURE_xmlstream=OFF
    -DFEATURE_sharedmemory=OFF
    -DFEATURE_systemsemaphore=OFF
    -DFEATURE_gestures=OFF
    -DFEATURE_proxymodel=OFF
    -DFEATURE_stringlistmodel=OFF
    -DFEATURE_sha3_fast=OFF
    # Gui: no rich text beyond what QLabel reads, no undo, no tray
    -DFEATURE_textodfwriter=OFF
    -DFEATURE_textmarkdownreader=OFF
    -DFEATURE_textmarkdownwriter=OFF
    -DFEATURE_undocommand=OFF
    -DFEATURE_filesystemmodel=OFF
    -DFEATURE_systemtrayicon=OFF
    -DFEATURE_sessionmanager=OFF
    -DFEATURE_raster_fp=OFF
    # Widgets: the Vista style without style sheets; no Fusion, no graphics
    # view, none of the widgets and dialogs the windows do not show
    -DFEATURE_style_stylesheet=OFF
    -DFEATURE_style_fusion=OFF
    -DFEATURE_graphicsview=OFF
    -DFEATURE_dockwidget=OFF
    -DFEATURE_mdiarea=OFF
    -DFEATURE_calendarwidget=OFF
    -DFEATURE_datetimeedit=OFF
    -DFEATURE_colordialog=OFF
    -DFEATURE_filedialog=OFF
    -DFEATURE_fontdialog=OFF
    -DFEATURE_progressdialog=OFF
    -DFEATURE_errormessage=OFF
    -DFEATURE_wizard=OFF
    -DFEATURE_lcdnumber=OFF
    -DFEATURE_dial=OFF
    -DFEATURE_splashscreen=OFF
    -DFEATURE_keysequenceedit=OFF
    -DFEATURE_toolbox=OFF
    -DFEATURE_scroller=OFF
    -DFEATURE_listwidget=OFF
    -DFEATURE_treewidget=OFF
    -DFEATURE_tablewidget=OFF
    -DFEATURE_columnview=OFF
    -DFEATURE_datawidgetmapper=OFF
    -DFEATURE_fontcombobox=OFF
    -DFEATURE_completer=OFF
    -DFEATURE_undoview=OFF
)
# Qt names Direct3D's DLLs for a GPU probe of OpenGL windows and for its
# Direct3D renderer, neither of which raster-drawn widgets call: these get
# import libraries that load them only when called (see below).
delay_loaded=(d3d9 d3d11 dxgi)
# Where Qt believes itself installed; no Windows program looks there.
neutral_prefix=/qt-windows
# Changes to Debian's source, applied in the order of their names.
patches=("$here"/patches/*.patch)
# The compilers' versions count too: a newer mingw-w64 builds a new Qt.
compilers="$(x86_64-w64-mingw32-g++-posix -dumpfullversion) $(x86_64-w64-mingw32-ld --version | head -n1)"
options_hash="$( (printf '%s\n' "$source_version" "$compilers" "${qt_options[@]}" "${delay_loaded[@]}" \
    "$neutral_prefix" -ffile-prefix-map
    cat "${patches[@]}") | sha256sum | cut -c1-12)"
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
source_map="-ffile-prefix-map=$source_dir=qt6-base -ffile-prefix-map=$work/build=build"
for patch in "${patches[@]}"; do
    log "applying $(basename "$patch")"
    patch -d "$source_dir" -p1 --forward --quiet <"$patch" >&2
done

log "configuring Qt $qt_version for Windows into $prefix"
rm -rf "$prefix"
# The libraries carry no folder of this machine: Qt's prefix is a fixed name
# (the program names its own folders at run time) and its installation is
# staged into the cache; the sources are named from their own root.
CFLAGS="$source_map" CXXFLAGS="$source_map" cmake -S "$source_dir" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$neutral_prefix" \
    -DCMAKE_STAGING_PREFIX="$prefix" \
    "${qt_options[@]}" >&2
log "building with $jobs jobs"
cmake --build "$work/build" --parallel "$jobs" >&2
cmake --install "$work/build" >&2

# Found before mingw-w64's own import libraries (the toolchain file names the
# folder): a program that never calls into Direct3D maps none of it, and
# under Wine none of the OpenGL stack behind it.
log "writing delay-load import libraries for ${delay_loaded[*]}"
mkdir -p "$prefix/lib/delayload"
for dll in "${delay_loaded[@]}"; do
    import_lib="$(x86_64-w64-mingw32-gcc-posix -print-file-name="lib$dll.a")"
    {
        printf 'LIBRARY %s.dll\nEXPORTS\n' "$dll"
        x86_64-w64-mingw32-nm "$import_lib" | awk '$2 == "T" { print $3 }' | sort -u
    } >"$work/$dll.def"
    x86_64-w64-mingw32-dlltool -d "$work/$dll.def" -y "$prefix/lib/delayload/lib$dll.a"
done
touch "$prefix/.complete"
log "done: $prefix"
printf '%s\n' "$prefix"
exit 0
}
