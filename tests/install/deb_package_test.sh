#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks a built Debian package as apt, dpkg and lintian see it: its name,
# control fields, the files a desktop needs, Depends naming the package of
# every shared library the binary links, lintian's verdict, the copyright
# file, the manual pages, the changelog and the AppStream record.
#   deb_package_test.sh PACKAGE.deb NAME VERSION APP_ID
# The arguments are the lines of the package.txt that packing writes beside
# the package: NAME is also the program's, APP_ID the desktop's name for it.
set -uo pipefail

deb=$1 name=$2 version=$3 app_id=$4
arch=$(dpkg --print-architecture)

source "$(dirname "${BASH_SOURCE[0]}")/../checks.sh"

check "file name is ${name}_${version}_$arch.deb" [ "$(basename "$deb")" = "${name}_${version}_$arch.deb" ]
# The version as the version record writes it: the minor version in two digits.
check "version $version is major.minor with two minor digits" grep -qE '^[0-9]+\.[0-9]{2}$' <<<"$version"
dpkg-deb -I "$deb" || exit 1

field() { dpkg-deb -f "$deb" "$1"; }
while read -r field_name expected; do
    check "$field_name: $expected" [ "$(field "$field_name")" = "$expected" ]
done <<FIELDS
Package $name
Version $version
Architecture $arch
Section utils
FIELDS

# Every package name in Depends, without versions or alternatives.
depends=" $(field Depends | tr ',|' '\n\n' | sed 's/(.*)//; s/^ *//; s/ *$//' | tr '\n' ' ') "
for package in libqt6core6 libqt6gui6 libqt6widgets6 fonts-liberation2; do
    check "Depends names $package" grep -q " $package " <<<"$depends"
done
# Without Qt's Wayland platform a Wayland session runs the program on XWayland.
check "Recommends: qt6-wayland" [ "$(field Recommends)" = qt6-wayland ]

contents=$(dpkg-deb -c "$deb")
for path in usr/bin/$name \
    usr/share/applications/$app_id.desktop \
    usr/share/metainfo/$app_id.metainfo.xml \
    usr/share/icons/hicolor/16x16/apps/$app_id.png \
    usr/share/icons/hicolor/32x32/apps/$app_id.png \
    usr/share/icons/hicolor/48x48/apps/$app_id.png \
    usr/share/icons/hicolor/64x64/apps/$app_id.png \
    usr/share/icons/hicolor/scalable/apps/$app_id.svg \
    usr/share/doc/$name/copyright \
    usr/share/doc/$name/changelog.gz \
    usr/share/man/man1/$name.1.gz \
    usr/share/man/de/man1/$name.1.gz; do
    check "contains /$path" grep -q " \./$path\$" <<<"$contents"
done
check "/usr/bin/$name is executable" grep -q "^-rwxr-xr-x .* \./usr/bin/$name\$" <<<"$contents"

# What the binary links, found in the packages that ship it on this system.
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
for soname in $(readelf -d "$unpacked/usr/bin/$name" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p'); do
    owner=$(dpkg -S "*/$multiarch/$soname" 2>/dev/null | head -n 1 | cut -d: -f1)
    check "Depends covers $soname (${owner:-no package})" grep -q " ${owner:-?} " <<<"$depends"
done

# Debian's own checks: no error, no warning, and no information either but
# one, a section of the C runtime's objects that CPack's strip leaves in.
check "lintian finds nothing" lintian --fail-on error,warning,info --display-info \
    --suppress-tags binary-has-unneeded-section "$deb"

# The copyright file in Debian's machine-readable format, as Debian's own
# parser (python3-debian, for Debian's python3) reads it strictly: every file
# under the Expat (MIT) licence, its text in full.
source=$(dirname "${BASH_SOURCE[0]}")/../..
check "copyright is machine-readable: Files: * under Expat, with LICENSE's text" \
    /usr/bin/python3 - "$unpacked/usr/share/doc/$name/copyright" "$source/LICENSE" <<'PYTHON'
import sys
from debian.copyright import Copyright
with open(sys.argv[1], encoding="utf-8") as file:
    copyright = Copyright(file, strict=True)
paragraph = copyright.find_files_paragraph("usr/bin/anything")
licence = open(sys.argv[2], encoding="utf-8").read()
words = lambda text: " ".join(text.replace("\n.\n", "\n").split())
sys.exit(not (copyright.header.format and paragraph and paragraph.files == ("*",)
              and paragraph.copyright and paragraph.license.synopsis == "Expat"
              and words(paragraph.license.text) in words(licence)
              and words(licence).endswith(words(paragraph.license.text))))
PYTHON

# The manual pages, English and German, each name every file the package
# installs and hold every message and setting the README's "When Tickwerk
# cannot start" names (its code spans, an example's leading "… " left out).
readme_spans=$(sed -n '/^## When Tickwerk cannot start/,/^## /p' "$source/README.md" | tr '\n' ' ' |
    grep -o '`[^`]*`' | sed 's/^`//; s/`$//; s/^… //')
check "the README names start-up messages" grep -q "^$name: " <<<"$readme_spans"
for page in man/man1 man/de/man1; do
    manual=$(LC_ALL=C.UTF-8 MANWIDTH=1000 man -l "$unpacked/usr/share/$page/$name.1.gz" 2>&1 | tr -s ' ')
    for path in $(cd "$unpacked" && find . -type f -printf '/%P\n'); do
        check "$page/$name.1 names $path" grep -qF "$path" <<<"$manual"
    done
    while IFS= read -r span; do
        check "$page/$name.1 holds „$span“" grep -qF -- "$span" <<<"$manual"
    done <<<"$readme_spans"
    case $page in
    man/de/*) check "$page/$name.1 is German" grep -q '^DIAGNOSE$' <<<"$manual" ;;
    esac
done
# Every variable the program reads is in both pages' section of the environment.
check "the manual pages name every variable the program reads" \
    bash "$source/tests/install/man_page_environment_test.sh" "$source" \
    "$unpacked/usr/share/man/man1/$name.1.gz" "$unpacked/usr/share/man/de/man1/$name.1.gz"

# The changelog's newest entry is this version's, released the day the
# AppStream record says.
newest() { zcat "$unpacked/usr/share/doc/$name/changelog.gz" | dpkg-parsechangelog -l - -S "$1"; }
released=$(date --utc --date="$(newest Date)" +%F)
record=$unpacked/usr/share/metainfo/$app_id.metainfo.xml
check "the changelog's newest entry is $version" [ "$(newest Version)" = "$version" ]
check "the AppStream record has release $version of $released" \
    grep -qF "<release version=\"$version\" date=\"$released\"/>" "$record"

# The AppStream record passes every check that needs no network, and shows
# the README's screenshots, each with a caption.
check "appstreamcli validate --pedantic" appstreamcli validate --pedantic --no-net "$record"
screenshots=$(grep -c '<screenshot[ >]' "$record")
check "the AppStream record has screenshots" [ "$screenshots" -gt 0 ]
check "each with a caption" [ "$(grep -c '<caption>[^<]' "$record")" = "$screenshots" ]
# Its texts in English, each translated into German, as xml:lang="de"; the
# captions short enough for a software centre's thumbnails.
for element in summary p caption; do
    english=$(grep -c "<$element>" "$record")
    german=$(grep -c "<$element xml:lang=\"de\">" "$record")
    check "each of the $english <$element> has its German translation" [ "$english" -gt 0 -a "$german" = "$english" ]
done
while IFS= read -r caption; do
    check "caption „$caption“ is shorter than 50 characters" [ "$(LC_ALL=C.UTF-8 wc -m <<<"$caption")" -le 50 ]
done < <(sed -n 's|.*<caption[^>]*>\([^<]*\)</caption>.*|\1|p' "$record")
docs=$source/docs
for url in $(sed -n 's|.*<image[^>]*>\([^<]*\)</image>.*|\1|p' "$record"); do
    check "screenshot $url is one of docs/, on https" test -f "$docs/${url##*/}" -a "${url%%://*}" = https
done

finish_checks package
