#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs Tickwerk under one window manager, on two monitors side by side with
# the primary one on the right, and treats its About window as users and
# other programs may: asks to resize, maximise, fill the screen and minimise
# it. It stays a fixed dialog: its client area 351 x 201 at 1180, 129 (156,
# 129 on the primary monitor), no resizing, minimising or maximising asked
# for, and back at once from minimised on "Info". It draws its separator
# white over grey, and stays light with black text under a dark GTK theme.
# Usage: fixed_about_on_x11.sh path/to/tickwerk program-name window-manager
set -euo pipefail

program=$1 name=$2 manager=$3
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

source "$here/x11_session.sh"
# xfwm4 reads its settings over the session bus: a private one for all.
run_on_private_session_bus "$@"
start_x_server 2048x768
start_window_manager "$manager"
# Once a client holds the X server, which forgets them when its last client
# goes: two monitors, the primary one, marked by the star, on the right.
# mutter makes the screen's own monitor the primary one again: it runs on
# that one alone.
home="1180,129 351x201"
if [ "$manager" = mutter ]; then
    home="156,129 351x201"
else
    xrandr --setmonitor LEFT 1024/270x768/203+0+0 none >/dev/null
    xrandr --setmonitor '*RIGHT' 1024/270x768/203+1024+0 none >/dev/null
fi

# The About window's client area as "X,Y WxH".
placed() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
        /Width:/ {w = $2} /Height:/ {h = $2} END {print x "," y " " w "x" h}'
}

# Waits up to 5 s for the About window to be back at its place and size.
expect_home() {
    local what=$1 deadline=$((SECONDS + 5))
    while [ "$SECONDS" -lt "$deadline" ]; do
        [ "$(placed "$about")" = "$home" ] && return 0
        sleep 0.1
    done
    fail "$manager: after $what the About window is at $(placed "$about") instead of $home"
}

start_program env QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark "$program"
main=$(wait_for_window "$name") || fail "$manager: the main window did not appear"
activate_window "$main"
xdotool key --clearmodifiers alt+i
about=$(wait_for_window "Info zu $name") || fail "$manager: Alt+I did not open the About window"
expect_home "opening"

# Motif hints: functions move (4) and close (32) only; decorations without
# resize handles (4), minimise (32) or maximise (64) buttons.
read -r flags functions decorations _ < <(xprop -id "$about" _MOTIF_WM_HINTS |
    sed -n 's/.* = //p' | tr -d ',')
[ "$((functions))" -eq $((4 | 32)) ] ||
    fail "$manager: the About window asks for functions $functions, not move and close only"
[ "$((decorations & (1 | 4 | 32 | 64)))" -eq 0 ] ||
    fail "$manager: the About window asks for decorations $decorations"
[ "$((flags & 3))" -eq 3 ] || fail "$manager: Motif hints without functions and decorations"

# What it shows: a light background with a black title, and the separator,
# a white row over a grey one from end to end (client rows 127 and 128).
shot="$work/about.png"
import -window "$about" "$shot"
colour() { convert "$shot" -format "%[pixel:p{$1,$2}]" info:; }
rows() {
    convert "$shot" -crop "338x1+8+$1" +repage -unique-colors -depth 8 txt:- |
        sed -n '2,$s/.*#\([0-9A-F]\{6\}\).*/\1/p' | tr '\n' ' '
}
[ "$(rows 127)" = "FFFFFF " ] || fail "$manager: separator row 127 is $(rows 127), not white"
[ "$(rows 128)" = "808080 " ] || fail "$manager: separator row 128 is $(rows 128), not grey"
background=$(convert "$shot" -crop 4x4+2+2 +repage -colorspace Gray -format '%[fx:int(255*mean)]' info:)
[ "$background" -gt 200 ] || fail "$manager: the About window's background is dark ($background)"
darkest=$(convert "$shot" -crop 339x16+8+8 +repage -colorspace Gray -format '%[fx:int(255*minima)]' info:)
[ "$darkest" -lt 40 ] || fail "$manager: the title is not black (darkest grey $darkest)"

# "OK" reads as well as the window's other texts: its caption contrasts
# with its face at least 4.5 : 1 (WCAG), the darkest and the lightest linear
# grey around the caption's middle, inside the button at 264, 136 (84 x 23).
contrast=$(convert "$shot" -crop 40x13+286+141 +repage -colorspace LinearGray \
    -format '%[fx:(maxima+0.05)/(minima+0.05)]' info:)
awk -v c="$contrast" 'BEGIN { exit !(c >= 4.5) }' ||
    fail "$manager: \"OK\" has a contrast of $contrast on its button"

# No owner: not transient for any window, its own entry out of the taskbar,
# and the main window comes above it when activated.
! xprop -id "$about" WM_TRANSIENT_FOR | grep -q 'window id' ||
    fail "$manager: the About window is transient for $(xprop -id "$about" WM_TRANSIENT_FOR)"
xprop -id "$about" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR ||
    fail "$manager: the About window is in the taskbar ($(xprop -id "$about" _NET_WM_STATE))"
activate_window "$main"
# Whether window $1 is above window $2: their frames, the root window's
# children, as xwininfo lists them: top first.
frame_of() {
    local window=$1 parent root
    root=$(xwininfo -root | awk '/Window id:/ {print $4}')
    while parent=$(xwininfo -id "$window" -children | awk '/Parent window id:/ {print $4}') &&
        [ -n "$parent" ] && [ "$((parent))" -ne "$((root))" ]; do
        window=$parent
    done
    echo $((window))
}
stacked_above() {
    local upper lower
    upper=$(frame_of "$1") lower=$(frame_of "$2")
    xwininfo -root -children | awk '/^ +0x/ {print $1}' | while read -r w; do echo $((w)); done |
        awk -v a="$upper" -v b="$lower" '$1 == a { ia = NR } $1 == b { ib = NR } END { exit !(ia < ib) }'
}
deadline=$((SECONDS + 5))
until stacked_above "$main" "$about"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "$manager: activated, the main window stays under the About window"
    sleep 0.1
done
# Minimising the main window leaves it shown. A compositing window manager
# (mutter) keeps minimised windows mapped and only marks them hidden.
minimised() {
    xwininfo -id "$1" | grep -q IsUnMapped || xprop -id "$1" _NET_WM_STATE | grep -q _HIDDEN
}
xdotool windowminimize "$main"
timeout 5 bash -c "$(declare -f minimised); until minimised $main; do sleep 0.1; done" ||
    fail "$manager: the main window was not minimised"
sleep 0.5
! minimised "$about" || fail "$manager: minimising the main window hid the About window too"
activate_window "$main"
activate_window "$about"

# Resized by another program, by both the ways there are.
xdotool windowsize "$about" 600 400
expect_home "xdotool windowsize"
wmctrl -i -r "$about" -e 0,-1,-1,700,500
expect_home "wmctrl -e"
# Maximised (fluxbox: see the end).
if [ "$manager" != fluxbox ]; then
    wmctrl -i -r "$about" -b add,maximized_vert,maximized_horz
    expect_home "maximising"
fi
wmctrl -i -r "$about" -b add,fullscreen
expect_home "full screen"

# Minimised, then "Info": the same window, viewable and active.
xdotool windowminimize "$about"
timeout 5 bash -c "$(declare -f minimised); until minimised $about; do sleep 0.1; done" || true
activate_window "$main"
xdotool key --clearmodifiers alt+i
timeout 5 bash -c "$(declare -f minimised); while minimised $about; do sleep 0.1; done" ||
    fail "$manager: minimised, the About window did not come back on Info"
timeout 5 bash -c "until [ \"\$(xdotool getactivewindow)\" = $about ]; do sleep 0.1; done" ||
    fail "$manager: back from minimised, the About window is not active"
[ "$(xdotool search --onlyvisible --name "^Info zu $name\$" | wc -l)" -eq 1 ] ||
    fail "$manager: more than one About window"
expect_home "coming back from minimised"

# fluxbox moves a window it cannot enlarge to the top edge when another
# program asks to maximise it, and tells nobody: there the size is held.
if [ "$manager" = fluxbox ]; then
    wmctrl -i -r "$about" -b add,maximized_vert,maximized_horz
    sleep 1
    [ "$(placed "$about" | cut -d' ' -f2)" = 351x201 ] ||
        fail "$manager: maximised, the About window is $(placed "$about")"
fi
echo "About window under $manager: fixed, never lost, etched, light; 1 passed, 0 failed"
