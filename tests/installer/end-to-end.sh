#!/bin/sh
# The installed program, or the portable one unpacked onto a drive of its own, under Wine on a
# private X desktop with a window manager, played as a learner plays it: the drawn pair read
# through the clipboard, which Wine shares with X; the error box, twice, confirmed by the keyboard,
# and the keyboard back on the Check button; a right row 1, after which row 2 takes typing or the
# exercise is over; and the close. The portable program writes nothing, on the machine or beside
# itself.
# usage: scripts/with-desktop end-to-end.sh <with-wine> <Wine prefix> <setup.exe or portable zip>
#        <screenshot folder>
set -eu
# $1 to $3 are for installer-common.sh.
shots=$4

mkdir -p "$shots"
shot() { import -window root "$shots/end-to-end-windows-${kind:-}$1.png"; }
# printf, not echo: Windows paths hold backslashes.
fail() {
    printf 'end-to-end-windows: %s\n' "$*" >&2
    shot failed 2>/dev/null || true
    exit 1
}
[ -n "${DISPLAY:-}" ] || fail "needs a desktop: run it through scripts/with-desktop"
. "$(dirname "$0")/installer-common.sh"

new_prefix
install_package
kind=${stick:+portable-}
# What the portable program could write to: the machine, and the drive it is on.
written() {
    [ -z "$stick" ] && return
    wine_stopped
    machine
    (cd "$stick" && find . -printf '%p %s %T@\n' | LC_ALL=C sort)
}
written >"$work/before"
on_desktop "$installed\\$program_name.exe" &
app=$!
await "no window captioned '$caption'" window_shown
# Wine's X window is the client area, which the program sizes to its design.
field() { echo "$info" | sed -n "s/^ *$1: *//p"; }
client_is() {
    info=$(xwininfo -id "$window")
    seen="$(field Width)x$(field Height)"
    [ "$seen" = "$1" ]
}
await "the window's client area is not 696x555" client_is 696x555
cx=$(field 'Absolute upper-left X')
cy=$(field 'Absolute upper-left Y')
click_at() { xdotool mousemove $((cx + $1)) $((cy + $2)) click 1; }
shot start

# copied_from CONTROL WHAT: what the window's CONTROL, which is WHAT, holds, copied with the
# keyboard, in $cell. The clipboard holds a mark before, so that a copy that did not happen, or the
# one before, is not taken for the text. xclip holds the mark from a process of its own, which may
# take it after xclip has returned.
mark='(nothing copied)'
clipboard_marked() { seen=$(xclip -o -selection clipboard) && [ "$seen" = "$mark" ]; }
clipboard_changed() { seen=$(xclip -o -selection clipboard) && [ "$seen" != "$mark" ]; }
copied_from() {
    printf '%s' "$mark" | xclip -selection clipboard
    await "the clipboard did not take the mark" clipboard_marked
    click "$1"
    xdotool key ctrl+a ctrl+c
    await "nothing could be copied from $2" clipboard_changed
    cell=$seen
}
copied_from Edit1 "the first number"
first=$cell
copied_from Edit2 "the second number"
second=$cell
check_drawn_pair "$first" "$second"

# The error box is a window captioned with the program's title.
error_boxes() { xdotool search --onlyvisible --name "^$program_name\$" 2>/dev/null; }
box_open() { [ -n "$(error_boxes)" ]; }
box_closed() { [ -z "$(error_boxes)" ]; }
box_has_keyboard() { seen=$(xdotool getwindowfocus) && [ "$seen" = "$(error_boxes | head -n 1)" ]; }
window_has_keyboard() { seen=$(xdotool getwindowfocus) && [ "$seen" = "$window" ]; }
error_box_scenario "error box captioned '$program_name'" space Return

# Row 1 right opens row 2, which takes the typing; or, when the first division leaves nothing,
# the exercise is over.
enter_right_row_1 "$first" "$second"
if [ "$remainder" -eq 0 ]; then
    copied_from Memo1 "the message panel"
    case $cell in *Výborne!*) ;; *) fail "the right row 1 of $first : $second did not finish the exercise: $cell" ;; esac
else
    click Edit5
    xdotool type "$second"
    # Keys reach the window in order: the copy follows the check and the typing.
    copied_from Edit5 "row 2, which did not open after the right row 1 of $first : $second"
    [ "$cell" = "$second" ] || fail "row 2 holds '$cell' after '$second' was typed into it"
fi
shot checked

# Closed as a user closes it: the window manager asks the window to close. Wine ends with it.
wmctrl -c "$caption"
ended_cleanly "$app" "the close request"
app=
written >"$work/after"
diff -u "$work/before" "$work/after" >&2 || fail "the portable program wrote to the machine or beside itself"
[ -z "$stick" ] || ! mentions_program "$program_name" || fail "the portable program wrote to the registry: $(grep -iF "$program_name" "$prefix"/*.reg)"
printf 'end-to-end-windows: %s\n' "$first : $second = $quotient rest $remainder, after two boxes; closed with status 0"
