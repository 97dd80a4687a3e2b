#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every variable of the environment that the program's code reads, with
# qgetenv(), getenv() or one of Qt's qEnvironmentVariable…(), named there or
# by a constant of the same file, is in each manual page's section of the
# environment (ENVIRONMENT, UMGEBUNG) as `man` shows it.
#   man_page_environment_test.sh SOURCE_FOLDER PAGE...
set -uo pipefail

source_folder=$1
shift
source "$(dirname "${BASH_SOURCE[0]}")/../checks.sh"

# A name, or "?constant in file" where it is found nowhere.
variables=$(cd "$source_folder/src" &&
    grep -rnoE '\b(qgetenv|getenv|qEnvironmentVariable[A-Za-z]*)\([^,)]*' --include='*.cpp' --include='*.h' . |
    while IFS=: read -r file _ call; do
        argument=${call#*(}
        case $argument in
        \"*\") echo "${argument//\"/}" ;;
        *)
            value=$(sed -n "s/.*\b$argument\(\[\]\)\? = \"\([A-Za-z0-9_]*\)\".*/\2/p" "$file" | head -n 1)
            echo "${value:-?$argument in $file}"
            ;;
        esac
    done | sort -u)
check "the code reads variables" [ -n "$variables" ]

for page in "$@"; do
    environment=$(LC_ALL=C.UTF-8 MANWIDTH=1000 man -l "$page" 2>&1 |
        sed -n '/^\(ENVIRONMENT\|UMGEBUNG\)$/,/^[^ ]/p')
    check "$page has a section of the environment" [ -n "$environment" ]
    while IFS= read -r variable; do
        check "$page names $variable in its environment" grep -qw -- "$variable" <<<"$environment"
    done <<<"$variables"
done

finish_checks man.environment
