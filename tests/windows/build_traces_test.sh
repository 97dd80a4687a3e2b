#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks what the Windows files that users receive keep of their build, so
# that two builds of one commit give the same files: tickwerk.exe, as built
# and as the installer and the zip hold it, carries the commit's time
# (SOURCE_DATE_EPOCH) in its header; the zip gives its files that time (in
# UTC) and the installer none; and none of them names the folder the
# sources or the build are in, nor where Qt for Windows was built or lies.
# Usage: build_traces_test.sh 7z tickwerk.exe installer.exe portable.zip EPOCH SOURCE_DIR BUILD_DIR QT_DIR
set -euo pipefail

sevenzip=$1 program=$2 installer=$3 zip=$4 epoch=$5 source_dir=$6 build_dir=$7 qt_dir=$8
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/../checks.sh"

# The time stamp of a PE file's header: four bytes, eight after the "PE\0\0"
# that the DOS header's last field points to.
pe_time() {
    local header
    header=$(od -An -tu4 -j60 -N4 "$1" | tr -d ' ')
    od -An -tu4 -j$((header + 8)) -N4 "$1" | tr -d ' '
}

# Whether no file of the folder names any of those folders (Qt's was built
# in a temporary tickwerk-qt.* folder).
names_no_folder() {
    ! grep -rqaF -e "$source_dir" -e "$build_dir" -e "$qt_dir" -e "/tickwerk-qt." "$1"
}

mkdir "$work/installer" "$work/zip" "$work/program"
cp "$program" "$work/program/"
"$sevenzip" x -o"$work/installer" "$installer" >/dev/null
"$sevenzip" x -o"$work/zip" "$zip" >/dev/null
from_installer="$work/installer/tickwerk.exe"
from_zip=$(find "$work/zip" -name tickwerk.exe)

echo "SOURCE_DATE_EPOCH=$epoch ($(date --utc --date="@$epoch"))"
check "tickwerk.exe as built carries it in its header" [ "$(pe_time "$program")" = "$epoch" ]
check "as the installer holds it" [ "$(pe_time "$from_installer")" = "$epoch" ]
check "as the zip holds it" [ "$(pe_time "$from_zip")" = "$epoch" ]
check "the installer and the zip hold the same file" cmp -s "$from_installer" "$from_zip"
zip_times=$(TZ=UTC0 "$sevenzip" l "$zip" | awk '$1 ~ /^[0-9][0-9][0-9][0-9]-/ && $3 ~ /^[.D]/ { print $1 " " $2 }' | sort -u)
check "the zip's files are of that time, in UTC ($zip_times)" \
    [ "$zip_times" = "$(date --utc --date="@$epoch" '+%F %T')" ]
installer_times=$("$sevenzip" l "$installer" | awk '$1 ~ /^[0-9][0-9][0-9][0-9]-/ && $3 ~ /^[.D]/' | wc -l)
check "the installer keeps no file's time ($installer_times do)" [ "$installer_times" -eq 0 ]
for folder in program installer zip; do
    check "nothing from the $folder names the source or build folder" names_no_folder "$work/$folder"
done
check "nor does the installer itself" names_no_folder "$installer"

finish_checks "Build traces"
