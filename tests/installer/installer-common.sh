# Shared by the installer's tests under Wine, which define fail() and $work, and set $with_wine
# (scripts/with-wine), $template (the tests' shared Wine prefix) and $setup (the installer).

wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
program_name=$(basename "$setup" | sed 's/-[^-]*-setup\.exe$//')
installed=C:\\Program\ Files\\$program_name
uninstall_key=HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$program_name

# A Wine prefix of the test's own, as a machine that has never had the program: a copy of the
# shared one, which with-wine makes on first use. Its Windows paths are $prefix/drive_c/...
new_prefix() {
    [ -f "$template/system.reg" ] || "$with_wine" "$template" "" cmd.exe /c exit \
        || fail "Wine does not start in $template"
    WINEPREFIX=$template timeout 60 "$wineserver" --wait || fail "Wine in $template does not end"
    prefix=$work/prefix
    cp -a "$template" "$prefix"
}
# headless COMMAND...: a Windows command in the test's prefix, with no display.
headless() { "$with_wine" "$prefix" "" "$@"; }
# on_desktop COMMAND...: a Windows command in the test's prefix, on the test's desktop.
on_desktop() { "$with_wine" "$prefix" "" --here "$@"; }
# unix_path WINDOWS-PATH: where a C:\ path lies in the prefix.
unix_path() { printf '%s\n' "$prefix/drive_c/$(printf '%s' "${1#C:\\}" | tr '\\' /)"; }
# Wine's processes in the prefix, the installer's and uninstaller's helpers among them, have ended.
wine_ended() { WINEPREFIX=$prefix timeout 60 "$wineserver" --wait || fail "$1: Wine's processes did not end"; }

install_silently() {
    timeout 120 "$with_wine" "$prefix" "" "$setup" /S || fail "the silent install failed (status $?)"
    wine_ended "the silent install"
}

# The program's uninstall key as Windows' reg tool shows it, kept in $work/key; fails without one.
read_uninstall_key() {
    headless reg query "$uninstall_key" >"$work/key.crlf" 2>/dev/null && tr -d '\r' <"$work/key.crlf" >"$work/key"
}
# registry_value NAME: the value NAME in the key read last.
registry_value() { sed -n "s/^ *$1 *REG_[A-Z_]* *//p" "$work/key"; }
