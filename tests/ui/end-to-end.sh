#!/bin/sh
# The real program in a real X server with a real window manager, driven as a user drives it.
# usage: scripts/with-desktop end-to-end.sh <euklid> <desktop file> <folder for screenshots>
set -eu
program=$1
desktop_file=$2
shots=$3
title=euklid

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "end-to-end: $*" >&2; exit 1; }
click_at() { xdotool mousemove $((cx + $1)) $((cy + $2)) click 1; }
. "$(dirname "$0")/end-to-end-common.sh"
[ -n "${DISPLAY:-}" ] || fail "needs a desktop: run it through scripts/with-desktop"

"$program" &
app=$!
window_shown() { window=$(xdotool search --name "^$caption\$" 2>/dev/null | head -n 1) && [ -n "$window" ]; }
await "no window captioned '$caption'" window_shown
xprop -id "$window" _NET_WM_NAME | grep -qF "= \"$caption\"" || fail "caption is not exactly '$caption'"
# A taskbar groups the window under its desktop entry by the class, and labels it with the icon name.
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop_file")
[ -n "$wm_class" ] || fail "$desktop_file names no StartupWMClass"
class=$(xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\(.*\)"$/\1/p')
[ "$class" = "$wm_class" ] || fail "window class is '$class', not the desktop entry's '$wm_class'"
xprop -id "$window" _NET_WM_ICON_NAME | grep -qF "= \"$title\"" \
    || fail "icon name is not '$title': $(xprop -id "$window" _NET_WM_ICON_NAME)"

# The outer frame: the client's place and size plus the frame the window manager put around it.
# The program places itself once it knows the frame, after the window manager has framed it.
field() { echo "$info" | sed -n "s/^ *$1: *//p"; }
outer_frame_is() {
    # shellcheck disable=SC2046 # the frame's four widths, numbers a word each
    set -- "$1" $(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | sed 's/,//g')
    [ $# -eq 5 ] || return 1
    info=$(xwininfo -id "$window")
    x=$(( $(field 'Absolute upper-left X') - $2 ))
    y=$(( $(field 'Absolute upper-left Y') - $4 ))
    width=$(( $(field Width) + $2 + $3 ))
    height=$(( $(field Height) + $4 + $5 ))
    seen="$x,$y ${width}x$height"
    [ "$seen" = "$1" ]
}
await "the outer frame is not at 192,114 696x578" outer_frame_is "192,114 696x578"

mkdir -p "$shots"
import -window root "$shots/end-to-end-start.png"

# A wrong quotient and remainder typed into row 1 and checked are erased again: the cells look
# as they did before the typing. (Every quotient is at least 1, every remainder below 9999.)
cx=$(field 'Absolute upper-left X')
cy=$(field 'Absolute upper-left Y')
# From the quotient's cell to the remainder's.
control Edit4
right=$((control_left + control_width))
control Edit3
cells="$((right - control_left))x$control_height+$((cx + control_left))+$((cy + control_top))"
grab() { import -window root -crop "$cells" +repage "$work/$1.png"; }
differs() { [ "$(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1)" != 0 ]; }
shows_typing() { grab typed && differs before typed; }
looks_as_before() { grab checked && ! differs before checked; }
grab before
click Edit3
xdotool type 0
click Edit4
xdotool type 99999
await "typing into row 1 did not show" shows_typing
click Button2
await "the wrong entries of row 1 were not erased" looks_as_before
import -window root "$shots/end-to-end-checked.png"

# Closed as a user closes it: the window manager asks the window to close.
wmctrl -c "$caption"
ended_cleanly "$app" "the close request"
echo "end-to-end: window framed at $x,$y ${width}x$height, closed with status 0"
