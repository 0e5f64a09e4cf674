#!/bin/sh
# The program under Wine, renamed as a teacher might: its title comes from the file's name, and
# the error box carries it; and the run writes nothing, neither a file nor a registry key, beyond
# what Wine itself keeps. Runs on a private desktop (scripts/with-desktop).
# usage: windows-run.sh WITH-WINE PREFIX FOLDERS PROGRAM
set -eu
with_wine=$1 prefix=$2 folders=$3 program=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "windows-run: $*" >&2; exit 1; }
. "$(dirname "$0")/end-to-end-common.sh"

# The registry without its times, and every file Wine's C: drive holds. Wine notes the display
# driver's date at every start.
snapshot() {
    for hive in system.reg user.reg userdef.reg; do
        sed -e 's/^\(\[.*\]\) [0-9]*$/\1/' -e '/^#time=/d' -e '/^"DriverDateData"=/d' "$prefix/$hive"
    done
    find "$prefix/drive_c" | sort
}
window_named() { xdotool search --name "$1" >/dev/null 2>&1; }
# Keys go to the active window: the program's, once the window manager has given it the focus.
program_active() { [ "$(xdotool getactivewindow getwindowname 2>/dev/null)" = "$caption" ]; }

# What Wine writes when it starts a program on a display, before the program is measured.
"$with_wine" "$prefix" "$folders" --display cmd /c exit 0
snapshot >"$work/before"

cp "$program" "$work/EUKLID.Test.exe"
"$with_wine" "$prefix" "$folders" --display "$work/EUKLID.Test.exe" &
app=$!
# Wine starts afresh on this desktop, which takes longer than the program's own start.
await "no active window of the program" program_active
# The focus starts on the first number; Tab goes on to the button, the second number, the quotient.
xdotool key --delay 100 Tab Tab Tab
xdotool type --delay 50 99999999999
xdotool key --delay 100 shift+Tab shift+Tab space
await "no error box named Euklid" window_named '^Euklid$'
xdotool key Return
await "the error box stays" eval '! window_named "^Euklid$"'
wmctrl -c "$caption"
ended_cleanly "$app" "closing the window"

snapshot >"$work/after"
diff "$work/before" "$work/after" >&2 || fail "the run wrote the above into the Wine prefix"
