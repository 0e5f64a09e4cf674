# shellcheck shell=sh
# Shared by the installer's tests under Wine, which take scripts/with-wine, the window tests' Wine
# prefix and the installer as their first three arguments, and define fail MESSAGE before they
# source this file; it brings the end-to-end tests' shared part with it. The test's files go to
# $work, and a program it starts as $app is ended with Wine when the test ends.
. "$(dirname "$0")/../ui/end-to-end-common.sh"
with_wine=$1
template=$2
setup=$3

wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
program_name=$(basename "$setup" | sed 's/-[^-]*-setup\.exe$//')
# shellcheck disable=SC2034 # the tests' own
installed="C:\\Program Files\\$program_name"
uninstall_key="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$program_name"

work=$(mktemp -d)
app=
cleanup() {
    [ -z "$app" ] || kill "$app" 2>/dev/null || true
    [ -z "${prefix:-}" ] || wine_stopped
    # What Wine's last processes still write as they end.
    # shellcheck disable=SC2016 # the inner shell's $0
    timeout "$EUKLID_WAIT_SECONDS" sh -c 'until rm -rf "$0" 2>/dev/null; do sleep 0.1; done' "$work" || true
}
trap cleanup EXIT

# A Wine prefix of the test's own, as a machine that has never had the program: a copy of the
# window tests' one, which with-wine makes on first use.
new_prefix() {
    "$with_wine" "$template" "" cmd.exe /c exit || fail "Wine does not start in $template"
    prefix=$work/prefix
    cp -a "$template" "$prefix"
}
# headless COMMAND...: a Windows command in the test's prefix, without a display.
headless() { "$with_wine" "$prefix" "" "$@"; }
# on_desktop COMMAND...: a Windows program in the test's prefix on the test's desktop, until it ends.
on_desktop() { "$with_wine" "$prefix" "" --display "$@"; }
# Wine stopped, and with it whatever still ran in the prefix; the registry is on disk after it.
wine_stopped() {
    WINEPREFIX=$prefix "$wineserver" --kill 2>/dev/null || true
    WINEPREFIX=$prefix timeout "$EUKLID_WAIT_SECONDS" "$wineserver" --wait 2>/dev/null || true
}
# unix_path WINDOWS-PATH: where a C:\ path lies in the prefix. (printf, not echo: a backslash is
# an escape to echo.)
# shellcheck disable=SC1003 # tr's own escape of a backslash
unix_path() { printf '%s\n' "$prefix/drive_c/$(printf '%s' "${1#C:\\}" | tr '\\' /)"; }

# The program's window, once shown: Wine makes X windows with the caption that it does not map.
window_shown() { window=$(xdotool search --onlyvisible --name "^$caption\$" | head -n 1) && [ -n "$window" ]; }

# The installer run as a deployment tool runs it; it ends when it has installed.
install_silently() {
    timeout "$EUKLID_WAIT_SECONDS" "$with_wine" "$prefix" "" "$setup" /S || fail "the silent install failed (status $?)"
}

# The program's uninstall key as Windows' reg tool shows it, kept in $work/key; fails without one.
read_uninstall_key() {
    headless reg query "$uninstall_key" >"$work/key.crlf" 2>/dev/null && tr -d '\r' <"$work/key.crlf" >"$work/key"
}
# registry_value NAME: the value NAME in the key read last.
registry_value() { sed -n "s/^ *$1 *REG_[A-Z_]* *//p" "$work/key"; }
