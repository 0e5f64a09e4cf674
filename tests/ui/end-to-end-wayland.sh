#!/bin/sh
# The real program on Qt's Wayland platform under a desktop's own compositor, driven as a user
# drives it. It checks what only the compositor is told or shows: the window's title, app id and
# outer size, the error box over its parent and the keyboard's way back from it, a right row 1,
# and the close.
# usage: scripts/with-desktop --wayland=COMPOSITOR end-to-end-wayland.sh <euklid> <desktop file> <screenshot folder>
set -eu
program=$1
desktop_file=$2
shots=$3
# A compositor links a window to its desktop entry by the desktop id, the entry's file name.
app_id=$(basename "$desktop_file" .desktop)

mkdir -p "$shots"
work=$(mktemp -d)
protocol=$work/protocol
app=
cleanup() {
    [ -z "$app" ] || kill "$app" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
shot_file() { echo "$shots/end-to-end-wayland-$COMPOSITOR-$1.png"; }
shot() { import -window "$COMPOSITOR_WINDOW" "$(shot_file "$1")"; }
# settled_shot NAME: takes the shot NAME, uncompressed and so quick, into the scratch folder, and
# tells whether it is the same as the one before: then the compositor has drawn what it had to.
settled_shot() {
    [ ! -f "$work/$1.bmp" ] || mv "$work/$1.bmp" "$work/$1-before.bmp"
    import -window "$COMPOSITOR_WINDOW" "$work/$1.bmp"
    [ -f "$work/$1-before.bmp" ] && [ "$(compare -metric AE "$work/$1-before.bmp" "$work/$1.bmp" null: 2>&1)" = 0 ]
}
fail() {
    echo "end-to-end-wayland on $COMPOSITOR: $*" >&2
    shot failed 2>/dev/null || true
    cp "$protocol" "$shots/end-to-end-wayland-$COMPOSITOR-failed.log" 2>/dev/null || true
    [ -z "${surface:-}" ] || { echo "the window's surface, last:"; surface_story; } >&2
    # The program's own messages, sanitizer reports included, amid the protocol log.
    grep -v '^\[' "$protocol" >&2 || true
    exit 1
}
if [ -z "${WAYLAND_DISPLAY:-}" ] || [ -z "${COMPOSITOR_WINDOW:-}" ]; then
    fail "needs a Wayland desktop: run it through scripts/with-desktop --wayland=COMPOSITOR"
fi

. "$(dirname "$0")/end-to-end-common.sh"

# The empty desktop, once drawn with the pointer moved to its corner, against which the window is
# measured. A busy compositor shows the same in two shots in a row also before it has drawn what
# it was asked to: so the desktop is drawn once mutter has drawn its background, where until then
# it is black (kwin draws none), and no white of the pointer is left outside the corner.
xdotool mousemove --window "$COMPOSITOR_WINDOW" 0 0
brightest() { convert "$work/desktop.bmp" "$@" -colorspace gray -format '%[fx:maxima]' info:; }
background_drawn() { [ "$COMPOSITOR" = kwin ] || [ "$(brightest)" != 0 ]; }
pointer_in_corner() { [ "$(brightest -fill black -draw 'rectangle 0,0 63,63' -threshold 90%)" = 0 ]; }
empty_desktop_drawn() { settled_shot desktop && background_drawn && pointer_in_corner; }
await "the empty desktop was not drawn with the pointer in its corner" empty_desktop_drawn
convert "$work/desktop.bmp" "$(shot_file desktop)"

# Qt logs each request to the compositor and each event from it: what the compositor is told.
# The program has no way in for a test: the drawn pair is read as a screen reader reads it, over
# the session bus. (Copying it out is the window's own tests' matter.)
# Under AddressSanitizer the leak check stays with the X runs: Qt's Wayland plugin leaves its
# globals and keymaps to the exit.
WAYLAND_DEBUG=1 QT_QPA_PLATFORM=wayland QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$program" 2>"$protocol" &
app=$!
# The log as libwayland up to 1.22 writes it, with objects as interface@id: later ones write
# interface#id.
# Up to 1.21 a message is written in pieces, and Qt's thread for frame callbacks writes amid the
# other's: each message starts a line of its own where its first piece, with its time, begins.
protocol_log() { sed -E 's/([[:alnum:]_])#([0-9])/\1@\2/g; s/(.)(\[ *[0-9]+\.[0-9]+\] )/\1\n\2/g' "$protocol"; }
requests() { protocol_log | grep -F -- " -> " | grep -F -- "$1"; }
# first_id OBJECT TEXT: the number of the first OBJECT (xdg_toplevel, wl_surface...) in a request with TEXT.
first_id() { requests "$2" | head -n 1 | sed -n "s/.*$1@\([0-9]*\).*/\1/p"; }

# Wayland's title and app id stand for the X caption and WM_CLASS.
await "no window was titled '$caption'" requests ".set_title(\"$caption\")" >/dev/null
toplevel=$(first_id xdg_toplevel ".set_title(\"$caption\")")
requests "xdg_toplevel@$toplevel.set_app_id(\"$app_id\")" >/dev/null || fail "the window's app id is not '$app_id'"
xdg_surface=$(first_id xdg_surface ".get_toplevel(new id xdg_toplevel@$toplevel)")
surface=$(first_id wl_surface ".get_xdg_surface(new id xdg_surface@$xdg_surface,")
[ -n "$surface" ] || fail "no surface of the window in the protocol log"

# The surface that has the keyboard now, from the last enter or leave; empty for none.
keyboard_focus() {
    protocol_log | grep -E 'wl_keyboard@[0-9]+\.(enter|leave)\(' | tail -n 1 \
        | sed -n 's/.*\.enter([0-9]*, wl_surface@\([0-9]*\),.*/\1/p'
}
window_has_keyboard() { [ "$(keyboard_focus)" = "$surface" ]; }
box_has_keyboard() { focus=$(keyboard_focus); [ -n "$focus" ] && [ "$focus" != "$surface" ]; }
await "the window never got the keyboard" window_has_keyboard

# The compositor has shown what the window committed: a buffer, and after it every frame that the
# window asked to be told of. Until then a shot could only show it half drawn. Qt asks for no frame
# with a commit while one is still to come, so that its last commit may ask for none: the two shots
# alike that the size is read from tell that one.
window_drawn() {
    protocol_log | awk -v surface="wl_surface@$surface." '
        function callback() { id = $0; sub(/.*wl_callback@/, "", id); sub(/[^0-9].*/, "", id); return id }
        index($0, " -> " surface "attach(") { attached = 1 }
        index($0, " -> " surface "frame(new id wl_callback@") { asked[callback()] = 1 }
        /^\[[ 0-9.]+\] wl_callback@[0-9]+\.done\(/ { delete asked[callback()] }
        END { if (!attached) exit 1; for (id in asked) exit 1 }'
}
# The window surface's last messages and callbacks, for a failure's message.
surface_story() { protocol_log | grep -E "wl_surface@$surface\.|wl_callback@[0-9]+\.done\(" | tail -n 12; }
# The window as the compositor draws it, once drawn: what changed on the desktop, beyond the
# dithering of its background: its size, left and top, the same in two shots in a row, for a
# compositor may still be showing the window's opening. The corner with the pointer is left out:
# whether the compositor has drawn the pointer yet may differ between the shots.
outer=
outer_is() {
    window_drawn || { seen="still being drawn"; return 1; }
    before=$outer
    import -window "$COMPOSITOR_WINDOW" "$work/start.bmp"
    outer=$(convert "$work/desktop.bmp" "$work/start.bmp" -compose difference -composite -threshold 5% \
        -compose over -fill black -draw 'rectangle 0,0 63,63' -trim -format '%wx%h %X %Y' info:)
    seen=${outer%% +*}
    [ "$seen" = "$1" ] && [ "$outer" = "$before" ]
}
await "the outer window is not 696x578" outer_is 696x578
convert "$work/start.bmp" "$(shot_file start)"
# Where it lies: its left and top, after its size.
place=${outer#* }
# Qt declares the content opaque and its own title bar, where it draws one, not.
content=$(protocol_log | awk -v opaque="wl_surface@$surface.set_opaque_region(" '
    /wl_region@[0-9]+\.add\(/ { sub(/.*\.add\(/, ""); split($0, box, /, /); region = box[1] " " box[2] }
    index($0, opaque) { offset = region }
    END { print offset }')
[ -n "$content" ] || fail "the window declared no opaque content"
cx=$((${place% *} + ${content% *}))
cy=$((${place#* } + ${content#* }))
click_at() { xdotool mousemove --window "$COMPOSITOR_WINDOW" $((cx + $1)) $((cy + $2)) click 1; }

# The texts of the window's text fields in their order, one a line: the grid's cells by rows.
texts() {
    /usr/bin/python3 - "$app" <<'EOF'
import sys, pyatspi
def walk(node):
    if node.getRole() == pyatspi.ROLE_TEXT:
        print(node.queryText().getText(0, -1).replace("\n", " "))
    for child in node:
        walk(child)
for application in pyatspi.Registry.getDesktop(0):
    if application is not None and application.get_process_id() == int(sys.argv[1]):
        walk(application)
EOF
}
cell() { texts >"$work/texts" 2>/dev/null && cell=$(sed -n "$1p" "$work/texts") && [ -n "$cell" ]; }
await "the screen reader's view shows no first number" cell 1
first=$cell
await "the screen reader's view shows no second number" cell 2
second=$cell
check_drawn_pair "$first" "$second"

# The error box is a window of its own, its parent the program's, open until it is destroyed.
# (An id is used again once it is free.)
open_boxes() {
    protocol_log | awk -v parent="set_parent(xdg_toplevel@$toplevel)" '
        / -> xdg_toplevel@[0-9]+\./ {
            id = $0; sub(/.* -> xdg_toplevel@/, "", id); sub(/[^0-9].*/, "", id)
            if (index($0, "." parent)) boxes[id] = 1
            else if (index($0, ".destroy()")) delete boxes[id] }
        END { n = 0; for (id in boxes) n++; print n }'
}
box_open() { [ "$(open_boxes)" -gt 0 ]; }
box_closed() { [ "$(open_boxes)" -eq 0 ]; }
error_box_scenario "error box over the window" Return Return

# Row 1 right opens row 2, which takes the typing; or, when the first division leaves nothing,
# the exercise is over.
enter_right_row_1 "$first" "$second"
if [ "$remainder" -eq 0 ]; then
    finished() { texts | grep -qF 'Výborne!'; }
    await "the right row 1 of $first : $second did not finish the exercise" finished
else
    click Edit5
    xdotool type "$second"
    row_2_took_typing() { cell 5 && [ "$cell" = "$second" ]; }
    await "row 2 did not open after the right row 1 of $first : $second" row_2_took_typing
fi
shot checked

# Closed as a user closes it, with the desktop's own shortcut: the compositor asks the window.
xdotool key alt+F4
# Qt's Wayland teardown, 6.4's and 6.8's alike, once the program's own code has ended and the
# shell's globals are released, may hang for good on a busy machine: two of Qt's threads wait for
# each other there. That is Qt's, once the program had closed its window.
released() { requests "xdg_wm_base@" | grep -qF ".destroy()"; }
if ! waits_for program_ended "$app" && released; then
    kill "$app"
    app=
    echo "end-to-end-wayland on $COMPOSITOR: $first : $second = $quotient rest $remainder, after two boxes; closed, then Qt $EUKLID_QT_VERSION hung in its Wayland teardown"
    exit 0
fi
ended_cleanly "$app" "Alt+F4"
app=
echo "end-to-end-wayland on $COMPOSITOR: $first : $second = $quotient rest $remainder, after two boxes; closed with status 0"
