#!/bin/sh
# The real program in a real X server with a real window manager, driven as a user drives it.
# usage: scripts/with-desktop end-to-end.sh <euklid> <folder for screenshots>
set -eu
program=$1
shots=$2
caption='Euklidov algoritmus na hľadanie najväčšieho spoločného deliteľa'

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "end-to-end: $*" >&2; exit 1; }
[ -n "${DISPLAY:-}" ] || fail "needs a desktop: run it through scripts/with-desktop"

"$program" &
app=$!
window=$(timeout 10 xdotool search --sync --name "^$caption\$" | head -n 1) || fail "no window captioned '$caption'"
xprop -id "$window" _NET_WM_NAME | grep -qF "= \"$caption\"" || fail "caption is not exactly '$caption'"

# The outer frame: the client's place and size plus the frame the window manager put around it.
timeout 5 sh -c "until xprop -id $window _NET_FRAME_EXTENTS | grep -q =; do sleep 0.05; done"
sleep 0.5
extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
set -- $extents
left=$1 right=$2 top=$3 bottom=$4
info=$(xwininfo -id "$window")
field() { echo "$info" | sed -n "s/^ *$1: *//p"; }
x=$(( $(field 'Absolute upper-left X') - left ))
y=$(( $(field 'Absolute upper-left Y') - top ))
width=$(( $(field Width) + left + right ))
height=$(( $(field Height) + top + bottom ))
[ "$x,$y ${width}x$height" = "192,114 696x578" ] || fail "outer frame is $x,$y ${width}x$height, not 192,114 696x578"

mkdir -p "$shots"
import -window root "$shots/end-to-end-start.png"

# A wrong quotient and remainder typed into row 1 and checked are erased again: the cells look
# as they did before the typing. (Every quotient is at least 1, every remainder below 9999.)
cx=$(field 'Absolute upper-left X')
cy=$(field 'Absolute upper-left Y')
cells="217x27+$((cx + 272))+$((cy + 224))"
grab() { import -window root -crop "$cells" +repage "$work/$1.png"; }
differs() { [ "$(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1)" != 0 ]; }
grab before
xdotool mousemove $((cx + 308)) $((cy + 237)) click 1 type 0
xdotool mousemove $((cx + 452)) $((cy + 237)) click 1 type 99999
sleep 0.3
grab typed
differs before typed || fail "typing into row 1 did not show"
xdotool mousemove $((cx + 584)) $((cy + 360)) click 1
sleep 0.3
grab checked
import -window root "$shots/end-to-end-checked.png"
! differs before checked || fail "the wrong entries of row 1 were not erased"

# Closed as a user closes it: the window manager asks the window to close.
wmctrl -c "$caption"
status=0
timeout 5 sh -c "while kill -0 $app 2>/dev/null; do sleep 0.05; done" || fail "still running after the close request"
wait "$app" || status=$?
[ "$status" -eq 0 ] || fail "exit status $status after closing"
echo "end-to-end: window framed at $x,$y ${width}x$height, closed with status 0"
