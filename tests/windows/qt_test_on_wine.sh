#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a Qt Test program under Wine on an X server of its own and prints its
# results. Under Wine, Qt Test's results never reach a redirected standard
# output, so they go to a file, printed afterwards.
# Usage: qt_test_on_wine.sh wine test.exe [test arguments...]
set -euo pipefail

wine=$1 test=$2
shift 2
log=$(mktemp --suffix=.txt)
trap 'rm -f "$log"' EXIT
status=0
"$(dirname "${BASH_SOURCE[0]}")/on_x_server.sh" "$wine" "$test" -o "$log,txt" "$@" || status=$?
cat "$log"
exit "$status"
