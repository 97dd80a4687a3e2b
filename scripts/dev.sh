#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up a Debian machine for Tickwerk, then builds and runs the program or
# its tests:
#   scripts/dev.sh run    build a release and start Tickwerk
#   scripts/dev.sh test   build and pass every test (GUI tests offscreen)
#   scripts/dev.sh deps run|test|bench
#                         only install what `run`, `test` or
#                         bench/compare_cost.sh needs
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."

# Debian packages: what building and running the program takes, and what
# the tests add on top of that.
run_packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev libgl-dev libxcb1-dev libxau-dev
    fonts-liberation2
)
test_packages=(
    libgtest-dev libgmock-dev libbenchmark-dev
    locales tzdata
    xvfb openbox xdotool x11-utils x11-xserver-utils xauth
    # every text whole with other faces; the tree a screen reader reads
    fonts-dejavu-core fonts-noto-core dbus at-spi2-core python3-pyatspi
    # a desktop that shows programs' menus in a panel, stubbed on the session bus
    python3-dbus python3-gi
    # the About window under other window managers, in a dark GTK theme, its
    # pixels read by ImageMagick
    xfwm4 icewm fluxbox metacity mutter wmctrl qt6-gtk-platformtheme imagemagick
    # a settings manager that changes the screen's DPI while the program runs
    xsettingsd
    # the About window's "OK" under every Qt style Debian has
    adwaita-qt6
    # a Wayland compositor of the tests' own, for the window's app id
    weston
    # Qt's Wayland platforms, for the start-up test on a Wayland display that does not answer
    qt6-wayland
    # the desktop-file checks and the Debian package, its manual pages, the
    # catalogue software centres read (appstreamcli compose) and Debian's
    # own checks of it
    desktop-file-utils appstream appstream-compose dpkg-dev file man-db lintian python3-debian
    # the development build compiled with the other compiler too, and the
    # layout of the C++ files checked
    clang clang-format
    # the Windows cross build (Qt for Windows from Debian's qt6-base source,
    # fetched by apt-get source, unpacked by dpkg-source and patched), its
    # installer, Wine to run its tests, 7-Zip to look into the installer and
    # icoutils to read the program's resources
    g++-mingw-w64-x86-64-posix googletest qt6-base-dev-tools patch nsis wine wine64 7zip icoutils
    # Windows' own "MS Sans Serif", a face of fixed sizes, as Wine's font package has it
    fonts-wine
    # a face whose digits differ in width, for the line label's tests
    fonts-cantarell
    # a wall clock set before 1678 and after 2262, for line 3, and one that runs backwards
    faketime
    # D-Bus autolaunch, as desktops have it: the suite must never start a bus that way
    dbus-x11
    # the fuzz targets: clang with libFuzzer and the sanitizers' runtimes
    clang libclang-rt-14-dev
)
# What bench/compare_cost.sh adds: an X server with a window manager, the
# tools that watch the programs, and callgrind.
bench_packages=(
    libbenchmark-dev
    xvfb openbox xdotool x11-utils procps valgrind
)

# Prints those of the given packages that are not installed.
missing_packages() {
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            printf '%s\n' "$package"
        fi
    done
}

# Installs those of the given packages that are missing.
install_dependencies() {
    if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
        echo "This script installs its dependencies with apt-get, which this system lacks." >&2
        echo "Install these (or your system's equivalents) by hand, then build with CMake:" >&2
        echo "  $*" >&2
        exit 2
    fi
    local missing
    mapfile -t missing < <(missing_packages "$@")
    [ "${#missing[@]}" -eq 0 ] && return 0

    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; exit 2; }
        sudo=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends \
        "${missing[@]}"
}

run() {
    install_dependencies "${run_packages[@]}"
    cmake --preset release
    cmake --build --preset release
    # The program is named after the project.
    local program
    program=$(sed -n 's/^CMAKE_PROJECT_NAME:STATIC=//p' build/release/CMakeCache.txt)
    exec "build/release/bin/$program" "$@"
}

# Each stage builds in its own folder under build/ and fails the run on its
# first failing test.
test_native() {
    cmake --preset dev
    cmake --build --preset dev
    ctest --preset dev
}

# Every C++ file laid out as .clang-format says.
test_format() {
    scripts/check-format.sh
}

# The development build once more with clang++, whose warnings differ from
# g++'s: compiled warning-free is all this stage asks.
test_clang() {
    cmake --preset clang
    cmake --build --preset clang
}

# The About window's tests again, with an author and a website as long as
# its labels hold, set as the README says, and the AppStream record naming
# that author under an app id of that website: a second build of just those
# tests inside the dev build.
test_long_names() {
    local build=build/dev/long-names
    cmake --preset dev -B "$build" \
        -DTICKWERK_AUTHOR="Maximiliane Schönberger-Lüdenscheidt" \
        -DTICKWERK_AUTHOR_NAME="Maximiliane Schönberger-Lüdenscheidt" \
        -DTICKWERK_AUTHOR_EMAIL="maximiliane@weitere-programme.example.org" \
        -DTICKWERK_WEBSITE="www.weitere-programme.example.org" \
        -DTICKWERK_APP_ID="org.example.weitere_programme.Tickwerk"
    cmake --build "$build" --target tst_about_window
    ctest --test-dir "$build" --output-on-failure --no-tests=error \
        -R '^(gui\.tst_about_window|desktop\.metainfo)$'
}

# The whole suite again under AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer: any finding fails the test that made it.
test_sanitizers() {
    cmake --preset asan
    cmake --build --preset asan
    ctest --preset asan
}

# The fuzz targets of tests/fuzz, built by clang with AddressSanitizer and
# UndefinedBehaviorSanitizer in a folder of their own, without the windows,
# and run for half a minute each: any finding fails the run.
test_fuzz() {
    local build=build/fuzz
    cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTICKWERK_WARNINGS_AS_ERRORS=ON \
        -DTICKWERK_BUILD_GUI=OFF -DTICKWERK_BUILD_TESTS=OFF -DTICKWERK_BUILD_BENCHMARKS=OFF \
        -DTICKWERK_BUILD_FUZZERS=ON
    cmake --build "$build"
    ctest --test-dir "$build" --output-on-failure --no-tests=error -j2 -R '^fuzz\.'
}

# The Debian package from a release build: built, then inspected. Packing
# writes package.txt: the package file, its name, version and app id. Then
# built once more from a copy of the tree in a folder of another name, its
# files dated now as in a fresh clone, with the last commit's time set as
# SOURCE_DATE_EPOCH, which the first build takes by itself: the same
# package, byte for byte.
test_packaging() {
    cmake --workflow --preset package
    local package
    mapfile -t package <build/package/package.txt
    tests/install/deb_package_test.sh "${package[@]}"

    if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        echo "Not a git checkout: the package is not built a second time" >&2
        return 0
    fi
    local copy=build/reproducible/tickwerk-elsewhere again=()
    rm -rf build/reproducible
    mkdir -p "$copy"
    git ls-files -z --cached --others --exclude-standard |
        tar --create --null --files-from=- --ignore-failed-read | tar --extract --touch --directory="$copy"
    local epoch=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
    (cd "$copy" && SOURCE_DATE_EPOCH=$epoch cmake --workflow --preset package) \
        >build/reproducible/build.log 2>&1 || { cat build/reproducible/build.log; return 1; }
    mapfile -t again <"$copy/build/package/package.txt"
    if cmp "${package[0]}" "${again[0]}"; then
        echo "Reproducible: $(basename "${package[0]}") built again in another folder is the same"
    else
        echo "Not reproducible: ${package[0]} and ${again[0]} differ" >&2
        return 1
    fi
}

# Tickwerk for Windows: Qt for Windows built once per machine (into a cache
# outside build/), the program, its tests and its installer cross-built with
# mingw-w64; the tests, the installer among them, run under Wine.
test_windows() {
    if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null || ! command -v wine >/dev/null; then
        echo "mingw-w64 or Wine missing: the Windows tests are left out" >&2
        return 0
    fi
    TICKWERK_QT_WINDOWS_PREFIX="$(scripts/windows-qt/build-qt.sh)"
    export TICKWERK_QT_WINDOWS_PREFIX
    cmake --preset windows
    cmake --build --preset windows
    cpack --preset windows
    ctest --preset windows
}

test() {
    install_dependencies "${run_packages[@]}" "${test_packages[@]}"
    test_format
    test_native
    test_clang
    test_long_names
    test_sanitizers
    test_fuzz
    test_packaging
    test_windows
}

usage() {
    echo "usage: $0 run|test|deps run|test|bench" >&2
    exit 2
}

deps() {
    case "${1:-}" in
        run) install_dependencies "${run_packages[@]}" ;;
        test) install_dependencies "${run_packages[@]}" "${test_packages[@]}" ;;
        bench) install_dependencies "${run_packages[@]}" "${bench_packages[@]}" ;;
        *) usage ;;
    esac
}

case "${1:-}" in
    run) shift; run "$@" ;;
    test) shift; test "$@" ;;
    deps) shift; deps "$@" ;;
    *) usage ;;
esac
