#!/bin/sh
# The real program on Qt's wayland platform under the Weston compositor, driven as a user drives
# it: a too large number is confirmed away in the error box, then row 1 is worked out right.
# usage: scripts/with-desktop --wayland end-to-end-wayland.sh <euklid> <desktop file> <screenshot folder>
set -eu
program=$1
desktop_file=$2
shots=$3
caption='Euklidov algoritmus na hľadanie najväčšieho spoločného deliteľa'
title=euklid
# A compositor links a window to its desktop entry by the desktop id, the entry's file name.
app_id=$(basename "$desktop_file" .desktop)
too_large=99999999999

mkdir -p "$shots"
work=$(mktemp -d)
app=
cleanup() {
    [ -z "$app" ] || kill "$app" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "end-to-end-wayland: $*" >&2
    import -window "${WESTON_WINDOW:-root}" "$shots/end-to-end-wayland-failed.png" 2>/dev/null || true
    cp "$work/protocol" "$shots/end-to-end-wayland-failed.log" 2>/dev/null || true
    # The program's own messages, sanitizer reports included, amid the protocol log.
    grep -v '^\[' "$work/protocol" >&2 || true
    exit 1
}
[ -n "${WAYLAND_DISPLAY:-}" ] && [ -n "${XWAYLAND_DISPLAY:-}" ] && [ -n "${WESTON_WINDOW:-}" ] \
    || fail "needs a Wayland desktop: run it through scripts/with-desktop --wayland"
command -v xclip >/dev/null || fail "needs xclip to read the clipboard"

. "$(dirname "$0")/end-to-end-common.sh"

# Qt logs each request to the compositor and each event from it: what the compositor is told.
# Under AddressSanitizer the leak check stays with the X runs: Qt's Wayland plugin leaves its
# globals, keymaps and every clipboard offer to the exit.
WAYLAND_DEBUG=1 QT_QPA_PLATFORM=wayland ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    "$program" 2>"$work/protocol" &
app=$!
protocol=$work/protocol
requests() { grep -F -- " -> " "$protocol" | grep -F -- "$1"; }
count() { grep -cE -- "$1" "$protocol" || true; }

# The window titled $1 as the compositor's scene graph shows it: its app id, outer and content boxes.
window_view() {
    weston-debug scene-graph 2>/dev/null | grep -F -A 2 "top-level window '$1' of " >"$work/view"
}
# The outer box of the view found last: left, top, right and bottom.
view_position() {
    number='\(-*[0-9]*\)'
    sed -n "s/.*position: ($number, $number) -> ($number, $number).*/\\1 \\2 \\3 \\4/p" "$work/view"
}
await "no window captioned '$caption'" window_view "$caption"
grep -qF "' of $app_id," "$work/view" \
    || fail "the compositor does not know the window as '$app_id's: $(head -n 1 "$work/view")"
set -- $(view_position)
[ "$(($3 - $1))x$(($4 - $2))" = 696x578 ] || fail "outer window is $(($3 - $1))x$(($4 - $2)), not 696x578"
right=$3
top=$2
# Qt declares the content opaque and its decoration not: the opaque box is the client area.
set -- $(sed -n 's/.*opaque: (\(-*[0-9]*\), \(-*[0-9]*\)) ->.*/\1 \2/p' "$work/view")
[ $# -eq 2 ] || fail "the compositor knows no content box of the window"
cx=$1
cy=$2

# Wayland's title and app id stand for the X caption and WM_CLASS; Wayland has no icon name.
# first_id OBJECT TEXT: the number of the first OBJECT (xdg_toplevel, wl_surface...) in a request with TEXT.
first_id() { requests "$2" | head -n 1 | sed -n "s/.*$1@\([0-9]*\).*/\1/p"; }
toplevel=$(first_id xdg_toplevel ".set_title(\"$caption\")")
[ -n "$toplevel" ] || fail "no toplevel was titled '$caption'"
requests "xdg_toplevel@$toplevel.set_app_id(\"$app_id\")" >/dev/null || fail "the window's app id is not '$app_id'"
xdg_surface=$(first_id xdg_surface ".get_toplevel(new id xdg_toplevel@$toplevel)")
surface=$(first_id wl_surface ".get_xdg_surface(new id xdg_surface@$xdg_surface,")
[ -n "$surface" ] || fail "no surface of the window in the protocol log"

# The surface that has the keyboard now, from the last enter or leave; empty for none.
keyboard_focus() {
    grep -E 'wl_keyboard@[0-9]+\.(enter|leave)\(' "$protocol" | tail -n 1 \
        | sed -n 's/.*\.enter([0-9]*, wl_surface@\([0-9]*\),.*/\1/p'
}
window_has_keyboard() { [ "$(keyboard_focus)" = "$surface" ]; }
box_has_keyboard() { focus=$(keyboard_focus); [ -n "$focus" ] && [ "$focus" != "$surface" ]; }
await "the window never got the keyboard" window_has_keyboard

# Weston's screen, in its coordinates.
shot() { import -window "$WESTON_WINDOW" "$shots/end-to-end-wayland-$1.png"; }
point() { xdotool mousemove --window "$WESTON_WINDOW" "$1" "$2"; }
shot start

# The program has no way in for a test: the drawn pair is read as a learner may take it, by
# copying. Weston hands the Wayland clipboard to X clients of its Xwayland, so xclip reads it
# without taking the keyboard from the window, as a Wayland client would have to. Copies
# alternate with copies of the panel, whose text is known, so that each is seen to arrive even
# when it repeats the one before.
clipboard() {
    xclip -display "$XWAYLAND_DISPLAY" -selection clipboard -target UTF8_STRING -out 2>/dev/null || true
}
clipboard_is() { [ "$(clipboard)" = "$1" ]; }
clipboard_changed_from() { [ "$(clipboard)" != "$1" ]; }
click() { point $((cx + $1)) $((cy + $2)); xdotool click 1; }
copy_all() { click "$1" "$2"; xdotool key ctrl+a ctrl+c; }
# Waits for the clipboard to hold $1, and says what it holds if it never does.
await_clipboard() {
    tries=0
    until clipboard_is "$1"; do
        tries=$((tries + 1))
        [ "$tries" -lt 200 ] || fail "$2 reads '$(clipboard)', not '$1'"
        sleep 0.05
    done
}
panel=
read_panel() {
    panel=$1
    copy_all 348 136
    await_clipboard "$panel" "the panel"
}
# Leaves the text of the cell at client point $1,$2 in $cell.
read_cell() {
    copy_all "$1" "$2"
    await "nothing was copied from the cell at $1,$2" clipboard_changed_from "$panel"
    cell=$(clipboard)
}
panel_at_start=$(printf '\n%s\n%s' 'Do tretieho okienka v prvom riadku napíšte podiel a do štvrtého zvyšok.' \
    'Potom stlačte Skontroluj.')
read_panel "$panel_at_start"
read_cell 108 237
first=$cell
read_panel "$panel_at_start"
read_cell 204 237
second=$cell
case "$first$second" in
*[!0-9]* | '') fail "the pair read '$first' : '$second'" ;;
esac

# The too large quotient makes the box, a window of its own over the program's, titled with the
# application's title.
boxes_opened() { count "-> xdg_toplevel@[0-9]+\.set_parent\(xdg_toplevel@$toplevel\)"; }
boxes_closed() { count "-> xdg_toplevel@[0-9]+\.destroy\(\)"; }
opened_more_than() { [ "$(boxes_opened)" -gt "$1" ]; }
closed_more_than() { [ "$(boxes_closed)" -gt "$1" ]; }
confirm_box() {
    closed=$(boxes_closed)
    await "the error box never got the keyboard" box_has_keyboard
    xdotool key Return
    await "the error box did not close on Return" closed_more_than "$closed"
}
click 308 237
xdotool type "$too_large"
click 584 360
await "no error box over the window" opened_more_than 0
await "the error box is not titled '$title'" requests ".set_title(\"$title\")" >/dev/null
await "the compositor shows no error box" window_view "$title"
await "the error box never got the keyboard" box_has_keyboard
# Drawn where the compositor put it: the place looks otherwise than at the start.
set -- $(view_position)
box="$(($3 - $1))x$(($4 - $2))+$1+$2"
convert "$shots/end-to-end-wayland-start.png" -crop "$box" +repage "$work/box-before.png"
box_drawn() {
    shot error
    convert "$shots/end-to-end-wayland-error.png" -crop "$box" +repage "$work/box.png"
    [ "$(compare -metric AE "$work/box-before.png" "$work/box.png" null: 2>&1)" != 0 ]
}
await "nothing was drawn where the compositor put the error box" box_drawn
confirm_box
# Back on the window, the keyboard is on the Check button: Space checks once more.
await "the window did not get the keyboard back after the box" window_has_keyboard
xdotool key space
await "Space after the box ran no check: the Check button had lost the focus" opened_more_than 1
confirm_box
await "the window did not get the keyboard back after the second box" window_has_keyboard

# The failing entry stays for the learner to correct; the empty one after it became "0".
read_panel "$panel_at_start"
read_cell 308 237
[ "$cell" = "$too_large" ] || fail "the too large quotient became '$cell'"
read_panel "$panel_at_start"
read_cell 452 237
[ "$cell" = 0 ] || fail "the empty remainder became '$cell', not 0"

# Row 1 right: it stays, the panel moves on, and row 2 opens; or, when the first division
# leaves nothing, the exercise is over.
quotient=$((first / second))
remainder=$((first % second))
click 308 237
xdotool key ctrl+a type "$quotient"
click 452 237
xdotool key ctrl+a type "$remainder"
click 584 360
if [ "$remainder" -eq 0 ]; then
    read_panel "$(printf '\n%s\n%s' 'Výborne!' \
        "Najväčším spoločným deliteľom čísel $first a $second je číslo $second.")"
else
    instruction='Do okienok v druhom riadku vpíšte čísla podľa pravidiel Euklidovho algoritmu.'
    read_panel "$(printf '\n%s\n%s' "$instruction" 'Potom stlačte Skontroluj')"
fi
read_cell 308 237
[ "$cell" = "$quotient" ] || fail "the right quotient $quotient became '$cell'"
read_panel "$panel"
read_cell 452 237
[ "$cell" = "$remainder" ] || fail "the right remainder $remainder became '$cell'"
if [ "$remainder" -ne 0 ]; then
    read_panel "$panel"
    click 108 277
    xdotool type "$second"
    read_cell 108 277
    [ "$cell" = "$second" ] || fail "row 2 did not open for typing: its first cell holds '$cell'"
fi
shot checked

# Closed as a user closes it: the close button at the right end of Qt's title bar.
point $((right - 17)) $((top + 15))
xdotool click 1
ended_cleanly "its close button was clicked"
app=
echo "end-to-end-wayland: $first : $second = $quotient rest $remainder, after one box; closed with status 0"
