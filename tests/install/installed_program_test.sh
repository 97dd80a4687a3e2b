#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs a build into an empty prefix, checks that a desktop finds the
# program's entry, record and icon there, and starts the installed program.
#   installed_program_test.sh CMAKE BUILD_DIR PREFIX APPSTREAMCLI PROGRAM APP_ID
# PROGRAM is the executable's name, APP_ID the desktop's name for it.
set -uo pipefail

cmake=$1 build=$2 prefix=$3 appstreamcli=$4 program=$5 app_id=$6

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

rm -rf "$prefix"
"$cmake" --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install" >&2; exit 1; }

# These files and no others.
expected="bin/$program
share/applications/$app_id.desktop
share/doc/$program/changelog.gz
share/doc/$program/copyright
share/icons/hicolor/16x16/apps/$app_id.png
share/icons/hicolor/32x32/apps/$app_id.png
share/icons/hicolor/48x48/apps/$app_id.png
share/icons/hicolor/64x64/apps/$app_id.png
share/icons/hicolor/scalable/apps/$app_id.svg
share/man/de/man1/$program.1.gz
share/man/man1/$program.1.gz
share/metainfo/$app_id.metainfo.xml"
installed=$(cd "$prefix" && find . -type f -printf '%P\n' | LC_ALL=C sort)
diff <(echo "$expected") <(echo "$installed") || fail "installed files (< expected, > installed)"

# The entry starts the installed binary and names icons of the theme.
entry=$prefix/share/applications/$app_id.desktop
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
[ -x "$prefix/bin/$exec_name" ] || fail "Exec=$exec_name is not the installed program"
icon=$(sed -n 's/^Icon=//p' "$entry")
[ "$icon" = "$app_id" ] || fail "Icon=$icon is not the app id"
hicolor=$prefix/share/icons/hicolor
for size in 16 32 48 64; do
    png=$hicolor/${size}x$size/apps/$icon.png
    # A PNG's width and height are the big-endian words at bytes 16 and 20.
    dimensions=$(od -An -tu1 -j16 -N8 "$png" 2>/dev/null |
        awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 "x" $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }')
    [ "$dimensions" = "${size}x$size" ] || fail "$png is ${dimensions:-no PNG}, not ${size}x$size"
done
grep -q '<svg' "$hicolor/scalable/apps/$icon.svg" 2>/dev/null || fail "no scalable $icon.svg"

# The AppStream record finds its desktop entry in the installed tree.
"$appstreamcli" validate-tree --no-net "$prefix" >/dev/null || fail "appstreamcli validate-tree"

# The catalogue a distribution composes from the tree for software centres
# holds the component with its icons; no PNG of 128 pixels is installed, so
# that one is drawn from the scalable icon. compose drops a component whose
# icon it cannot read.
catalogue=$prefix.catalogue
rm -rf "$catalogue"
XDG_CACHE_HOME=$catalogue/cache "$appstreamcli" compose --no-net --prefix=/ --origin="$program" \
    --result-root="$catalogue" "$prefix" >"$catalogue.log" 2>&1 ||
    { fail "appstreamcli compose"; cat "$catalogue.log" >&2; }
composed=$(zcat "$catalogue/share/swcatalog/xml/$program.xml.gz" 2>/dev/null)
grep -qF "<id>$app_id</id>" <<<"$composed" || fail "the composed catalogue lacks $app_id"
for size in 48 64 128; do
    grep -qF "<icon type=\"cached\" width=\"$size\" height=\"$size\">$app_id.png</icon>" <<<"$composed" &&
        [ -f "$catalogue/share/swcatalog/icons/$program/${size}x$size/$app_id.png" ] ||
        fail "the composed catalogue lacks the ${size}x$size icon"
done

# The installed program starts and keeps refreshing its window. Qt's painting
# log shows each redraw of the first line; the second one means the window is
# up and its timer runs. Then it is stopped as a session's end would stop it.
pid=
log=$(mktemp -d)
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null; rm -rf "$log"' EXIT
mkfifo "$log/stderr"
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES=qt.widgets.painting=true \
    "$prefix/bin/$program" 2>"$log/stderr" &
pid=$!
exec 3<"$log/stderr"
redraws=0
other=()
while [ "$redraws" -lt 2 ] && IFS= read -r -t 60 line <&3; do
    case $line in
    qt.widgets.painting:*Drawing*'name="Label1"'*) redraws=$((redraws + 1)) ;;
    qt.widgets.painting:*) ;;
    *) other+=("$line") ;;
    esac
done
kill -TERM "$pid" 2>/dev/null
wait "$pid"
status=$?
# Its number may be another process's by now: not one to stop on the way out.
pid=
exec 3<&-
if [ "$redraws" -lt 2 ] || [ "$status" -ne 143 ]; then
    fail "installed program: $redraws redraws, exit status $status (143 = still running when stopped)"
    [ "${#other[@]}" -eq 0 ] || printf '  %s\n' "${other[@]}" >&2
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "installed into $prefix: files, desktop entry, icons and start checked"
