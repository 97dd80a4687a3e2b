#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks a built Debian package as apt and dpkg see it: its name, control
# fields, the files a desktop needs, and Depends naming the package of every
# shared library the binary links.
#   deb_package_test.sh PACKAGE.deb
set -uo pipefail

deb=$1
arch=$(dpkg --print-architecture)
app_id=org.example.Tickwerk

failures=0
checks=0
check() { # description command...
    local description=$1
    shift
    checks=$((checks + 1))
    if ! "$@"; then
        echo "FAIL: $description" >&2
        failures=$((failures + 1))
    fi
}

check "file name is tickwerk_1.00_$arch.deb" [ "$(basename "$deb")" = "tickwerk_1.00_$arch.deb" ]
dpkg-deb -I "$deb" || exit 1

field() { dpkg-deb -f "$deb" "$1"; }
while read -r name expected; do
    check "$name: $expected" [ "$(field "$name")" = "$expected" ]
done <<FIELDS
Package tickwerk
Version 1.00
Architecture $arch
Section utils
FIELDS

# Every package name in Depends, without versions or alternatives.
depends=" $(field Depends | tr ',|' '\n\n' | sed 's/(.*)//; s/^ *//; s/ *$//' | tr '\n' ' ') "
for package in libqt6core6 libqt6gui6 libqt6widgets6 fonts-liberation2; do
    check "Depends names $package" grep -q " $package " <<<"$depends"
done

contents=$(dpkg-deb -c "$deb")
for path in usr/bin/tickwerk \
    usr/share/applications/$app_id.desktop \
    usr/share/metainfo/$app_id.metainfo.xml \
    usr/share/icons/hicolor/32x32/apps/$app_id.png \
    usr/share/icons/hicolor/64x64/apps/$app_id.png \
    usr/share/icons/hicolor/scalable/apps/$app_id.svg \
    usr/share/doc/tickwerk/copyright; do
    check "contains /$path" grep -q " \./$path\$" <<<"$contents"
done
check "/usr/bin/tickwerk is executable" grep -q '^-rwxr-xr-x .* \./usr/bin/tickwerk$' <<<"$contents"

# What the binary links, found in the packages that ship it on this system.
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
for soname in $(readelf -d "$unpacked/usr/bin/tickwerk" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p'); do
    owner=$(dpkg -S "*/$multiarch/$soname" 2>/dev/null | head -n 1 | cut -d: -f1)
    check "Depends covers $soname (${owner:-no package})" grep -q " ${owner:-?} " <<<"$depends"
done

echo "package: $((checks - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
