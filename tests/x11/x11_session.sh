# SPDX-License-Identifier: MIT
# Sourced by the X11 tests: a private X server and window manager, torn down
# on exit with everything the test started, and the helpers they share.
# The process ids go into `pids` in the order started; logs into "$work".

work=$(mktemp -d)
pids=()
# Under Wine (a Windows build, run by TICKWERK_RUNNER=wine), the prefix's
# desktop process draws on the X server of the program that started it, and
# holds on to it until its last program is gone: wait for it before starting
# and before stopping, so that each test's programs find a fresh one.
wait_for_wine() {
    [ -z "${WINEPREFIX:-}" ] || timeout 60 wineserver -w || true
}

# Whether one of the processes started has not ended yet (ended ones stay
# ours, as zombies, until waited for).
any_still_running() {
    local pid
    for pid in "${pids[@]}"; do
        [ "$(cut -d' ' -f3 "/proc/$pid/stat" 2>/dev/null)" = Z ] || [ ! -e "/proc/$pid" ] || return 0
    done
    return 1
}

# The programs first, then the window manager and the X server. What has not
# ended five seconds later is killed: fluxbox can hang for good in its own
# handler of SIGTERM (it calls Xlib there, which may hold its lock already).
cleanup() {
    local i deadline
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        [ "$i" -ne 2 ] || wait_for_wine
    done
    deadline=$((SECONDS + 5))
    while any_still_running && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.1; done
    [ "${#pids[@]}" -eq 0 ] || kill -KILL "${pids[@]}" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Runs the calling script again on a private session bus of its own, unless
# it runs on one already, and ends with its status. The bus daemons' notes on
# starting services are left out.
#   run_on_private_session_bus "$@"
run_on_private_session_bus() {
    [ -z "${TICKWERK_IN_SESSION:-}" ] || return 0
    set +e
    TICKWERK_IN_SESSION=1 dbus-run-session -- "$0" "$@" 2>&1 |
        grep -v -e 'Failed to set fd limit' -e 'Activating service' -e 'Successfully activated' \
            -e 'SpiRegistry daemon' -e 'xfconfd-CRITICAL' -e '^$'
    exit "${PIPESTATUS[0]}"
}

# Prints the Python that imports the modules: Debian's own has Debian's
# Python packages, whatever python3 comes first on the PATH.
python_with() {
    if python3 -c "import $1" 2>/dev/null; then echo python3; else echo /usr/bin/python3; fi
}

fail() {
    echo "FAIL: $*" >&2
    for log in "$work"/*.log; do
        [ -s "$log" ] && { echo "--- $(basename "$log")"; cat "$log"; } >&2
    done
    exit 1
}

# Prints the id of the visible window with this exact title, waiting up to
# 20 s (or as many as told). A search can fail while windows come and go, so it is simply retried.
wait_for_window() {
    local title=$1 id deadline=$((SECONDS + ${2:-20}))
    while [ "$SECONDS" -lt "$deadline" ]; do
        if id=$(xdotool search --onlyvisible --limit 1 --name "^$title\$" 2>/dev/null) && [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Activates the window and waits up to 20 s until it is the active one and
# has the keyboard focus, as a user waits before typing. The window manager
# marks a window active before its program takes the focus (Wine may take a
# while), and a window that has only just appeared may miss the first request.
activate_window() {
    local id=$1 deadline=$((SECONDS + 20))
    while [ "$SECONDS" -lt "$deadline" ]; do
        xdotool windowactivate "$id" 2>/dev/null || true
        if [ "$(xdotool getactivewindow 2>/dev/null)" = "$id" ] &&
            [ "$(xdotool getwindowfocus -f 2>/dev/null)" = "$id" ]; then
            return 0
        fi
        sleep 0.2
    done
    fail "window $id did not get the focus"
}

# Opens the About window of the program named NAME with Alt+I in its main
# window and prints the window's id. Under a heavy load fluxbox may still be
# moving the focus when the keys come: they are sent up to three times.
#   about=$(open_about_window "$main" "$name")
open_about_window() {
    local main=$1 name=$2 attempt
    for attempt in 1 2 3; do
        activate_window "$main"
        xdotool key --clearmodifiers alt+i
        wait_for_window "Info zu $name" 5 && return 0
    done
    return 1
}

# The size of the window's client area in device pixels, as "WxH".
size_of() {
    xwininfo -id "$1" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}'
}

# Waits up to 10 s for the window to reach the size.
wait_for_size() {
    local id=$1 wanted=$2 deadline=$((SECONDS + 10))
    while [ "$SECONDS" -lt "$deadline" ]; do
        [ "$(size_of "$id")" = "$wanted" ] && return 0
        sleep 0.1
    done
    return 1
}

# Waits up to 20 s until no visible window has this exact title.
wait_until_gone() {
    timeout 20 bash -c "while xdotool search --onlyvisible --name '^$1\$' >/dev/null; do sleep 0.1; done"
}

# Starts the program under test in the background, its output in the log:
# on X11's own platform, or through TICKWERK_RUNNER (wine) on Windows' own.
start_program() {
    if [ -n "${TICKWERK_RUNNER:-}" ]; then
        "$TICKWERK_RUNNER" "$@" >>"$work/tickwerk.log" 2>&1 &
    else
        QT_QPA_PLATFORM=xcb "$@" >>"$work/tickwerk.log" 2>&1 &
    fi
    pids+=($!)
}

# Starts Xvfb with one screen of the given size (1024x768 unless told) and
# points DISPLAY at it. The X server picks a free display number and says
# which.
start_x_server() {
    local size=${1:-1024x768} displayfd number
    wait_for_wine
    exec {displayfd}<> <(:)
    Xvfb -displayfd "$displayfd" -screen 0 "${size}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
    pids+=($!)
    read -r -t 20 -u "$displayfd" number || fail "Xvfb did not start"
    export DISPLAY=":$number"
}

# Starts the window manager (openbox unless told: xfwm4, icewm, fluxbox,
# metacity or mutter), and waits until it has taken over the screen: each names itself
# on the root window once it has. One that gives up on the display at once
# while the X server answers (seen once) is started a second time.
start_window_manager() {
    local manager=${1:-openbox} attempt
    for attempt in 1 2; do
        case "$manager" in
        xfwm4) xfwm4 --compositor=off >>"$work/wm.log" 2>&1 & ;;
        mutter) mutter --x11 --replace --sm-disable >>"$work/wm.log" 2>&1 & ;;
        *) "$manager" >>"$work/wm.log" 2>&1 & ;;
        esac
        pids[1]=$! # after the X server's
        if timeout 20 bash -c 'until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
                kill -0 '"${pids[1]}"' 2>/dev/null || exit 1; sleep 0.1; done'; then
            break
        fi
        xdpyinfo >/dev/null 2>&1 || fail "the X server on $DISPLAY does not answer"
        [ "$attempt" -eq 1 ] || fail "$manager did not start"
        # One that is still there but never took over goes before the next.
        kill "${pids[1]}" 2>/dev/null || true
        wait "${pids[1]}" 2>/dev/null || true
    done
    # openbox reads its theme after that: it names it once it is done.
    [ "$manager" != openbox ] ||
        timeout 20 bash -c 'until xprop -root _OB_THEME 2>/dev/null | grep -q =; do sleep 0.1; done' ||
        fail "openbox did not start"
}
