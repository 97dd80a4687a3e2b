#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What Tickwerk costs while it sits open, side by side with the idle floor
# (the same window, a timer that does nothing) and the plain version (the
# same window, plain labels rewritten by a timer), the last two also with the
# two environment settings Tickwerk makes for itself. All run on one X
# server with a window manager, one at a time in alternating rounds, so that
# the X server's work in a round is done for that program alone.
#
#   bench/compare_cost.sh [--rounds N] [--seconds S] [--callgrind-seconds S]
#                         [--start-rounds N]
#
# Prints per program the medians over the rounds of: CPU time per second of
# wall time (all threads), context switches per second (voluntary ones are
# wakeups), resident memory and its anonymous part after start and at the end
# of a round, the X server's CPU per second, and the time from start to the
# window being mapped; then instructions per refresh counted by callgrind,
# which stay repeatable on a noisy machine. Ratios are to the plain version;
# Tickwerk's CPU is also set against each other program's round by round,
# with the interval that holds the median.
# With --start-rounds, it also starts each program that many times more, in
# alternating rounds, and prints the median and the minimum of the time from
# start to the window being mapped, timed by the X server's map events
# (bench/start_clock.cpp): start-up differs by a few milliseconds, which the
# few long rounds cannot tell apart. --rounds 0 and
# --callgrind-seconds 0 leave out the long rounds and callgrind.
# Run by hand on an otherwise quiet machine; it is no test and asserts nothing.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
source bench/statistics.sh

rounds=3
seconds=30
callgrind_seconds=20
start_rounds=0
while [ $# -gt 0 ]; do
    case "$1" in
    --rounds) rounds=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --callgrind-seconds) callgrind_seconds=$2; shift 2 ;;
    --start-rounds) start_rounds=$2; shift 2 ;;
    *)
        echo "usage: $0 [--rounds N] [--seconds S] [--callgrind-seconds S] [--start-rounds N]" >&2
        exit 2
        ;;
    esac
done

scripts/dev.sh deps bench

cmake --preset bench >/dev/null
cmake --build --preset bench >/dev/null
declare -A program=(
    [tickwerk]=build/bench/bin/tickwerk
    [plain]=build/bench/bench/plain_window
    [floor]=build/bench/bench/floor_window
    [plain_env]=build/bench/bench/plain_window
    [floor_env]=build/bench/bench/floor_window
)
# The plain version and the floor once as they are and once with the two
# settings Tickwerk makes for itself (src/ui/application.cpp), so that what
# those settings save is not credited to the line labels.
own_settings="QT_XCB_NO_MITSHM=1 QT_NO_GLIB=1"
declare -A settings=(
    [tickwerk]="" [plain]="" [floor]="" [plain_env]="$own_settings" [floor_env]="$own_settings"
)
names=(tickwerk plain floor plain_env floor_env)

work=$(mktemp -d)
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The X server picks a free display number itself and says which.
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xserver=$!
pids+=("$xserver")
read -r -t 20 -u "$displayfd" number || { echo "Xvfb did not start" >&2; exit 1; }
display=":$number"
export DISPLAY=$display QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
for _ in $(seq 100); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done
openbox >"$work/openbox.log" 2>&1 &
pids+=("$!")
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done

now_ns() { date +%s%N; }

# On-CPU time of all threads in nanoseconds, finer than the clock ticks of
# /proc/<pid>/stat.
cpu_ns() {
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ sum += $1 } END { printf "%.0f\n", sum }'
}

context_switches() {
    cat /proc/"$1"/task/*/status 2>/dev/null |
        awk '/^voluntary_ctxt_switches/ { v += $2 } /^nonvoluntary_ctxt_switches/ { n += $2 }
             END { print v + 0, n + 0 }'
}

# Resident memory in KiB: all of it, its anonymous part, and that part
# together with shared memory, where Qt may keep the window's back buffer.
memory() {
    awk '/^VmRSS/ { r = $2 } /^RssAnon/ { a = $2 } /^RssShmem/ { s = $2 }
         END { print r, a, a + s }' /proc/"$1"/status
}

# Waits at most `limit` seconds for a visible window of the process named
# `name`; prints the milliseconds since `start`.
wait_mapped() {
    local name=$1 pid=$2 start=$3 limit=$4 deadline
    deadline=$(($(now_ns) + limit * 1000000000))
    until xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; do
        if [ "$(now_ns)" -gt "$deadline" ] || ! kill -0 "$pid" 2>/dev/null; then
            echo "no window from $name" >&2
            return 1
        fi
        sleep 0.002
    done
    echo $((($(now_ns) - start) / 1000000))
}

measure() {
    local name=$1 round=$2 start pid mapped
    start=$(now_ns)
    # shellcheck disable=SC2086 # the settings are words
    env ${settings[$name]} "${program[$name]}" >"$work/$name.log" 2>&1 &
    pid=$!
    pids+=("$pid")
    mapped=$(wait_mapped "$name" "$pid" "$start" 10)
    sleep 1
    read -r rss0 anon0 private0 < <(memory "$pid")
    local cpu0 x0 wall0 vol0 nonvol0
    read -r vol0 nonvol0 < <(context_switches "$pid")
    cpu0=$(cpu_ns "$pid")
    x0=$(cpu_ns "$xserver")
    wall0=$(now_ns)
    sleep "$seconds"
    local cpu1 x1 wall1 vol1 nonvol1
    cpu1=$(cpu_ns "$pid")
    x1=$(cpu_ns "$xserver")
    read -r vol1 nonvol1 < <(context_switches "$pid")
    wall1=$(now_ns)
    read -r rss1 anon1 private1 < <(memory "$pid")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    awk -v n="$name" -v r="$round" -v m="$mapped" -v w=$((wall1 - wall0)) \
        -v c=$((cpu1 - cpu0)) -v x=$((x1 - x0)) -v v=$((vol1 - vol0)) -v nv=$((nonvol1 - nonvol0)) \
        -v r0="$rss0" -v a0="$anon0" -v p0="$private0" -v r1="$rss1" -v a1="$anon1" \
        -v p1="$private1" 'BEGIN {
            s = w / 1e9
            printf "%s %d %.3f %.2f %.2f %.3f %d %d %d %d %d %d %d\n", n, r, c / 1e6 / s, v / s,
                   nv / s, x / 1e6 / s, r0, a0, p0, r1, a1, p1, m
        }' >>"$work/rounds"
}

report() {
    awk -v names="${names[*]}" "$statistics_awk"'
        {
            for (k = 3; k <= NF; k++) values[$1, k] = values[$1, k] " " $k
            cpu[$1, $2] = $3; last = $2 > last ? $2 : last
        }
        # Tickwerk'"'"'s CPU against another program'"'"'s in the same round: the
        # median of those ratios and the ranks that hold the true median with
        # 95 % confidence, whatever the spread.
        function by_round(other,    r, ratios, n, a, lower, upper) {
            ratios = ""
            for (r = 1; r <= last; r++)
                if (cpu[other, r] > 0) ratios = ratios " " cpu["tickwerk", r] / cpu[other, r]
            n = sorted(ratios, a)
            lower = int(n / 2 - 0.98 * sqrt(n)); upper = int(n / 2 + 0.98 * sqrt(n)) + 1
            if (lower < 1) lower = 1
            if (upper > n) upper = n
            printf "  tickwerk/%-9s %.2f x (95 %%: %.2f to %.2f x, %d rounds)\n", other, median(ratios),
                   a[lower], a[upper], n
        }
        END {
            split("CPU_ms/s wakeups/s preempted/s X_server_ms/s RSS_start_KiB anon_start_KiB " \
                  "anon+shm_start_KiB RSS_end_KiB anon_end_KiB anon+shm_end_KiB mapped_ms", title, " ")
            median_header(names, 19, 11)
            for (k = 3; k <= 13; k++)
                median_row(title[k - 2], k, 1, 19, 11, 2)
            printf "\nCPU: tickwerk/floor %.2f x, tickwerk/floor_env %.2f x, tickwerk/plain_env %.2f x\n",
                   median(values["tickwerk", 3]) / median(values["floor", 3]),
                   median(values["tickwerk", 3]) / median(values["floor_env", 3]),
                   median(values["tickwerk", 3]) / median(values["plain_env", 3])
            print "CPU by round:"
            by_round("floor"); by_round("floor_env"); by_round("plain"); by_round("plain_env")
            printf "wakeups/s: tickwerk %.2f, floor %.2f, floor_env %.2f\n",
                   median(values["tickwerk", 4]), median(values["floor", 4]),
                   median(values["floor_env", 4])
        }' "$work/rounds"
}

report_starts() {
    awk -v names="${names[*]:0:3}" "$statistics_awk"'
        { values[$1] = values[$1] " " $2; count[$1]++; nth[$1, count[$1]] = $2 }
        END {
            printf "%-19s", "mapped_ms"
            n = split(names, who, " ")
            for (i = 1; i <= n; i++) printf " %12s", who[i]
            printf " %12s\n", "tickwerk/plain"
            for (i = 1; i <= n; i++) {
                med[i] = median(values[who[i]])
                sorted(values[who[i]], a)
                low[i] = a[1]
            }
            printf "%-19s", "median"
            for (i = 1; i <= n; i++) printf " %12.1f", med[i]
            printf " %12s\n", sprintf("%.2f x", med[1] / med[2])
            printf "%-19s", "minimum"
            for (i = 1; i <= n; i++) printf " %12.1f", low[i]
            printf " %12s\n", sprintf("%.2f x", low[1] / low[2])
            # The two took turns: round k of one against round k of the
            # other. The median of those ratios, with the ranks that hold
            # the true median with 95 % confidence whatever the spread.
            rounds = count[who[1]] < count[who[2]] ? count[who[1]] : count[who[2]]
            ratios = ""
            for (k = 1; k <= rounds; k++) ratios = ratios " " nth[who[1], k] / nth[who[2], k]
            n = sorted(ratios, r)
            lower = int(n / 2 - 0.98 * sqrt(n)); upper = int(n / 2 + 0.98 * sqrt(n)) + 1
            if (lower < 1) lower = 1
            if (upper > n) upper = n
            printf "tickwerk/plain by round: median %.2f x, 95 %% interval %.2f to %.2f x (%d rounds)\n",
                median(ratios), r[lower], r[upper], n
        }' "$work/starts"
}

if [ "$rounds" -gt 0 ]; then
    echo "Tickwerk, the plain version and the floor on $display (Xvfb, openbox):" \
        "$rounds rounds of $seconds s each"
    for round in $(seq "$rounds"); do
        # Each round starts with another program, so drift on the machine
        # spreads over all three.
        for i in "${!names[@]}"; do
            measure "${names[$(((i + round - 1) % ${#names[@]}))]}" "$round"
        done
        echo "  round $round done"
    done
    echo
    report
fi

if [ "$start_rounds" -gt 0 ]; then
    if [ "$rounds" -gt 0 ]; then echo; fi
    echo "Start to mapped window on $display: $start_rounds rounds"
    # Timed by the X server's map events, in turns, after a first round
    # that is not counted.
    build/bench/bench/start_clock "$start_rounds" "${program[tickwerk]}" "${program[plain]}" \
        "${program[floor]}" | awk -v names="${names[*]:0:3}" \
        'BEGIN { split(names, who, " ") } { print who[$1 + 1], $2 }' >"$work/starts"
    report_starts
fi

# Instructions per refresh: everything the process executes between two
# dumps, divided by the timer ticks it handled in between.
if [ "$callgrind_seconds" -gt 0 ]; then
    echo
    echo "callgrind, $callgrind_seconds s on the same X server:"
    declare -A per_refresh
    for name in "${names[@]}"; do
        out="$work/callgrind.$name"
        # shellcheck disable=SC2086 # the settings are words
        (cd "$work" && exec env ${settings[$name]} valgrind --tool=callgrind --instr-atstart=no --compress-strings=no \
            --callgrind-out-file="$out" "$OLDPWD/${program[$name]}" >"$work/$name.vg.log" 2>&1) &
        pid=$!
        pids+=("$pid")
        wait_mapped "$name" "$pid" "$(now_ns)" 60 >/dev/null
        sleep 2
        callgrind_control -i on "$pid" >/dev/null 2>&1
        sleep 1
        callgrind_control --zero "$pid" >/dev/null 2>&1
        sleep "$callgrind_seconds"
        callgrind_control --dump "$pid" >/dev/null 2>&1
        kill "$pid"
        wait "$pid" 2>/dev/null || true
        dump="$out.1" # the first dump; the file without a number is written at exit
        per_refresh[$name]=$(awk '
            /^totals:/ { total = $2 }
            /^cfn=.*QTimer::timerEvent/ { timer = 1; next }
            timer && /^calls=/ { split($1, c, "="); ticks += c[2] }
            { timer = 0 }
            END { if (ticks) printf "%.0f %d\n", total / ticks, ticks }' "$dump")
        read -r ir ticks <<<"${per_refresh[$name]}"
        printf "  %-9s %10d instructions per refresh (%d refreshes)\n" "$name" "$ir" "$ticks"
    done
    read -r tickwerk_ir _ <<<"${per_refresh[tickwerk]}"
    read -r plain_ir _ <<<"${per_refresh[plain]}"
    read -r plain_env_ir _ <<<"${per_refresh[plain_env]}"
    awk -v t="$tickwerk_ir" -v p="$plain_ir" -v e="$plain_env_ir" \
        'BEGIN { printf "  tickwerk/plain %.2f x, tickwerk/plain_env %.2f x\n", t / p, t / e }'
fi

echo
echo "Targets: at most 50 000 instructions per refresh and CPU at most 3 x the floor's (floor_env's);"
echo "instructions per refresh at most 0.4 x and CPU at most 0.5 x the plain version's;"
echo "wakeups at the floor's; memory at most 1.05 x and not growing from start to end;"
echo "mapped at most 1.1 x."
