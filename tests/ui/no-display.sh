#!/bin/sh
# Started where no window can be opened, the program says so in one line and fails with status 1:
# not an abort (status 134) with advice to reinstall.
# usage: no-display.sh <euklid>
set -eu
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# try NAME WANTED-LINE ENV-ASSIGNMENT...: runs the program with nothing but those variables and a
# UTF-8 locale, as a login has one (C.UTF-8 is built into Debian's C library). Without any locale,
# Qt from 6.8 on adds its own advice to set one up: that is about the system, not this program.
try() {
    name=$1 wanted=$2
    shift 2
    status=0
    (cd "$work" && env -i PATH="$PATH" LANG=C.UTF-8 "$@" "$program" >"$work/out" 2>"$work/err") || status=$?
    problem=
    [ "$status" -eq 1 ] || problem="exit status $status, not 1"
    [ ! -s "$work/out" ] || problem="$problem; wrote to standard output"
    [ "$(cat "$work/err")" = "$wanted" ] || problem="$problem; said: $(cat "$work/err")"
    if [ -n "$problem" ]; then
        echo "FAIL $name: $problem" >&2
        failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
}

unset_line='euklid: cannot open the window: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)'
gone_line='euklid: cannot open the window: the display set in DISPLAY or WAYLAND_DISPLAY cannot be reached'
try "no display at all" "$unset_line"
# No X server listens on a display number this high.
try "an X display that is not there" "$gone_line" DISPLAY=:32123
[ "$failures" -eq 0 ]
