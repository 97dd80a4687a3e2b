# SPDX-License-Identifier: MIT
# What the shell tests share, sourced by each: `check DESCRIPTION COMMAND...`
# runs the command and says PASS or FAIL; `finish_checks NAME` says how many
# of each there were and fails when one did.
passed=0
failures=0

check() {
    local what=$1
    shift
    if "$@"; then
        echo "PASS: $what"
        passed=$((passed + 1))
    else
        echo "FAIL: $what" >&2
        failures=$((failures + 1))
    fi
}

finish_checks() {
    echo "$1: $passed passed, $failures failed"
    [ "$failures" -eq 0 ]
}
