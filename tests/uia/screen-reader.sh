#!/bin/sh
# A Windows screen reader's view of the Windows program in PROGRAM-FOLDER, under Wine 10, which
# has the UI Automation client that Debian 12's Wine lacks: run in a Debian 13 root
# (scripts/in-debian-root). The client is built with that release's MinGW, whose headers have
# it, and plays the exercise on a private desktop; Wine's log of its notification stub, which
# delivers nothing, is what the program raised.
# usage: screen-reader.sh PROGRAM-FOLDER
set -eu
here=$(cd "$(dirname "$0")/../.." && pwd)
program=$(cd "$1" && pwd)
"$here/scripts/install-deps" windows windows-test
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

x86_64-w64-mingw32-g++-posix -std=c++20 -O2 -Wall -Wextra -Wpedantic -Werror -municode -static \
    "$here/tests/uia/ScreenReaderView.cpp" -o "$work/ScreenReaderView.exe" -lole32 -loleaut32 -luuid

status=0
WINEDEBUG=fixme+uiautomation "$here/scripts/with-wine" "$work/wine" "" --desktop \
    "$work/ScreenReaderView.exe" "Z:$program/euklid.exe" "Z:$work/wine.log" 2>"$work/wine.log" || status=$?
if [ "$status" -ne 0 ]; then
    echo "screen-reader-windows: Wine's log:" >&2
    grep -v 'fixme:uiautomation:.*: stub' "$work/wine.log" | tail -n 40 >&2
fi
echo "screen-reader-windows: raised:" >&2
grep 'UiaRaiseNotificationEvent' "$work/wine.log" >&2 || true
exit "$status"
