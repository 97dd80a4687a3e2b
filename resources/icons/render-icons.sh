#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
#
# Regenerates Tickwerk's raster icons from their SVG sources:
#
#   tickwerk.svg        -> tickwerk-32.png  (32x32, at most 16 colours)
#                       -> tickwerk-48.png, tickwerk-64.png (the same picture
#                          for screens scaled 1.5 and 2 times)
#   tickwerk-16.svg     -> tickwerk-16.png (16x16, at most 16 colours: title
#                          bars and taskbars), also stored inside tickwerk.ico
#   tickwerk-32.png + 16x16 -> tickwerk.ico (4 bits per pixel, AND mask)
#   tickwerk-about.svg  -> tickwerk-about-64.png (64x64, at most 256 colours)
#                       -> tickwerk-about.ico    (8 bits per pixel, AND mask)
#   tickwerk.svg        -> tickwerk-installer.bmp (164x314, the Windows
#                          installer's welcome and finish pages)
#                       -> tickwerk-installer-header.bmp (150x57, the
#                          header of its other pages; both 24-bit BMP)
#                       -> tickwerk-installer-144.bmp, -192.bmp and
#                          tickwerk-installer-header-144.bmp, -192.bmp (the
#                          same at 144 and 192 DPI: 1.5 and 2 times)
#
# Requires rsvg-convert (Debian/Ubuntu package librsvg2-bin) to render the
# SVG files, and ImageMagick (convert, or magick for version 7) to quantise
# them and write the PNG and ICO files. Transparency is reduced to one bit
# so the images stay plain palette images.
#
# This is a maintainer tool. The build only uses the committed PNG/ICO
# files and does not run it. Run it after editing an SVG and commit the
# results together with the source.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")"

if ! command -v rsvg-convert >/dev/null 2>&1; then
    echo "render-icons.sh: rsvg-convert not found (install librsvg2-bin)" >&2
    exit 1
fi
if command -v magick >/dev/null 2>&1; then
    im=(magick)
elif command -v convert >/dev/null 2>&1; then
    im=(convert)
else
    echo "render-icons.sh: ImageMagick not found" >&2
    exit 1
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The small icons are drawn on their pixel grid; render them without
# anti-aliasing so every pixel gets exactly one of the drawing's colours.
render_crisp() { # svg size out.png
    sed 's/<svg /<svg shape-rendering="crispEdges" /' "$1" |
        rsvg-convert --width "$2" --height "$2" --output "$3"
}

render_smooth() { # svg size out.png
    rsvg-convert --width "$2" --height "$2" --output "$3" "$1"
}

# Cut alpha to fully transparent/opaque, then map to at most N colours
# (the transparent entry included), without dithering.
quantise() { # in.png colours out.png
    "${im[@]}" "$1" -channel A -threshold 50% +channel \
        +dither -colors "$2" -strip "png:$3"
}

# The ICO files get colour-mapped BMP entries (4 and 8 bits per pixel)
# because every image has an exact palette before it is written.

# Program icon: 32x32 and 16x16, 16 colours.
render_crisp tickwerk.svg 32 "$tmp/tickwerk-32.png"
render_crisp tickwerk-16.svg 16 "$tmp/tickwerk-16.png"
quantise "$tmp/tickwerk-32.png" 16 tickwerk-32.png
quantise "$tmp/tickwerk-16.png" 16 tickwerk-16.png
# Twice the grid keeps its crisp edges; one and a half times needs smoothing.
render_crisp tickwerk.svg 64 "$tmp/tickwerk-64.png"
quantise "$tmp/tickwerk-64.png" 16 tickwerk-64.png
render_smooth tickwerk.svg 48 "$tmp/tickwerk-48.png"
quantise "$tmp/tickwerk-48.png" 256 tickwerk-48.png
"${im[@]}" tickwerk-32.png tickwerk-16.png \
    +dither -colors 16 -type PaletteMatte tickwerk.ico

# About icon: 64x64, 256 colours.
render_smooth tickwerk-about.svg 64 "$tmp/tickwerk-about-64.png"
quantise "$tmp/tickwerk-about-64.png" 256 tickwerk-about-64.png
"${im[@]}" tickwerk-about-64.png \
    +dither -colors 256 -type PaletteMatte tickwerk-about.ico

# Installer pictures, the sizes NSIS's Modern UI shows them in at 96 DPI
# and at 1.5 and 2 times that: the gear at four (six, eight) times its grid
# on the dial's cream, and at 48 (72, 96) px at the right of a white header.
installer_pictures() { # scale suffix gear margin header_icon.png
    local scale=$1 suffix=$2 gear=$3 margin=$4 icon=$5
    render_crisp tickwerk.svg "$gear" "$tmp/tickwerk-gear.png"
    "${im[@]}" -size "$((164 * scale / 2))x$((314 * scale / 2))" gradient:'#fbf7ec'-'#e3d8c0' \
        "$tmp/tickwerk-gear.png" -geometry "+$((18 * scale / 2))+$((44 * scale / 2))" -composite \
        -type TrueColor "BMP3:tickwerk-installer$suffix.bmp"
    "${im[@]}" -size "$((150 * scale / 2))x$((57 * scale / 2))" xc:white "$icon" \
        -gravity east -geometry "+$((margin * scale / 2))+0" -composite \
        -type TrueColor "BMP3:tickwerk-installer-header$suffix.bmp"
}
render_smooth tickwerk.svg 72 "$tmp/tickwerk-72.png"
quantise "$tmp/tickwerk-72.png" 256 "$tmp/tickwerk-72q.png"
render_crisp tickwerk.svg 96 "$tmp/tickwerk-96.png"
quantise "$tmp/tickwerk-96.png" 16 "$tmp/tickwerk-96q.png"
installer_pictures 2 "" 128 8 "$tmp/tickwerk-48.png"
installer_pictures 3 -144 192 8 "$tmp/tickwerk-72q.png"
installer_pictures 4 -192 256 8 "$tmp/tickwerk-96q.png"

echo "render-icons.sh: wrote tickwerk-16.png tickwerk-32.png tickwerk-48.png tickwerk-64.png tickwerk.ico tickwerk-about-64.png tickwerk-about.ico tickwerk-installer*.bmp"
