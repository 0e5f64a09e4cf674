#!/bin/sh
# Runs a command with an AT-SPI bus of its own, on the session bus it is given (dbus-run-session),
# with Qt's accessibility on as a screen reader turns it on. Nothing is kept in the user's settings.
# usage: with-desktop dbus-run-session -- with-a11y-bus.sh command [argument...]
set -eu
GSETTINGS_BACKEND=memory
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export GSETTINGS_BACKEND QT_LINUX_ACCESSIBILITY_ALWAYS_ON
fail() { echo "with-a11y-bus: $*" >&2; exit 1; }

/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
trap 'kill "$launcher" 2>/dev/null || true; wait "$launcher" 2>/dev/null || true' EXIT
# Asked for its address before it owns its name, D-Bus would start a second one.
owned() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q true
}
deadline=$(($(date +%s) + ${EUKLID_WAIT_SECONDS:?run it through scripts/with-desktop}))
until owned; do
    [ "$(date +%s)" -lt "$deadline" ] || fail "the AT-SPI bus did not start within $EUKLID_WAIT_SECONDS s"
    sleep 0.05
done
"$@"
