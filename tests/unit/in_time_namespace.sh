#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command in a time namespace of its own whose boot-time clock runs a
# day ahead of the monotonic one, as after a day asleep. Exits with 77
# (skipped) where the kernel or the sandbox allows no time namespace.
#   in_time_namespace.sh COMMAND [ARGUMENT...]
set -u

ahead=86400
# As root, or else as root of a user namespace of its own.
for how in "-T" "-U -r -T"; do
    # shellcheck disable=SC2086 # $how is two or three options
    if unshare $how --boottime "$ahead" true 2>/dev/null; then
        exec unshare $how --boottime "$ahead" "$@"
    fi
done
echo "SKIPPED: no time namespace allowed here (unshare -T --boottime)" >&2
exit 77
