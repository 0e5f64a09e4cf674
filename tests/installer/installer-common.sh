# shellcheck shell=sh
# Shared by the installer's tests under Wine, which take scripts/with-wine, the window tests' Wine
# prefix and the package (the NSIS installer, the MSI or the portable zip) as their first three
# arguments, and define fail MESSAGE before they source this file; it brings the end-to-end tests'
# shared part with it. The test's files go to $work, and a program it starts as $app is ended with
# Wine when the test ends.
. "$(dirname "$0")/../ui/end-to-end-common.sh"
with_wine=$1
template=$2
setup=$3
# Wine reads a command line's text outside ASCII, as folders' names, in the locale's encoding.
export LC_ALL=C.UTF-8

wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
# The packages are named NAME-VERSION-setup.exe, NAME-VERSION.msi and NAME-VERSION-portable.zip.
program_name=$(basename "$setup" | sed 's/-[0-9].*$//')
# shellcheck disable=SC2034 # the tests' own
version=$(basename "$setup" | sed -n "s/^$program_name-\([0-9.]*[0-9]\).*/\1/p")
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

stick=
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

# What a machine holds, less the user's temporary folder, which installers use and Windows cleans.
machine() { (cd "$prefix/drive_c" && find . ! -path './users/*/Temp/*' | LC_ALL=C sort); }
# mentions_program TEXT: the registry names TEXT, as the program's name or one of its codes.
mentions_program() { grep -qiF "$1" "$prefix/system.reg" "$prefix/user.reg"; }

# same_files FOLDER INSTALLED [EXCEPT]: INSTALLED, a Unix folder, holds the files of FOLDER byte for
# byte and no other, but a file named EXCEPT.
same_files() {
    (cd "$1" && find . -type f | LC_ALL=C sort) >"$work/packed"
    (cd "$2" && find . -type f ! -name "${3:-}" | LC_ALL=C sort) >"$work/installed"
    diff -u "$work/packed" "$work/installed" >&2 || fail "$2 does not hold the packed files"
    while read -r file; do
        cmp -s "$1/$file" "$2/$file" || fail "$file differs from the packed one"
    done <"$work/packed"
}

# The Start-menu entry a shortcut file holds: its target as a string of the system's code page
# (Western European, under Wine in an English locale) that ends in a zero, and its folder and its
# icon's file as UTF-16 strings after their length (which Wine counts with a closing zero).
hex() { od -An -v -tx1 | tr -d ' \n'; }
holds() { case $held in *"$1"*) ;; *) false ;; esac; }
holds_utf16() {
    text=$(printf '%s' "$1" | iconv -t UTF-16LE | hex)
    # In UTF-16 units: four hex digits each.
    length=$((${#text} / 4))
    holds "$(printf '%02x%02x' $((length % 256)) $((length / 256)))$text" \
        || holds "$(printf '%02x%02x' $(((length + 1) % 256)) $(((length + 1) / 256)))${text}0000"
}
# shortcut_starts SHORTCUT FOLDER PROGRAM ICON: the Unix file SHORTCUT starts the Windows PROGRAM
# in FOLDER, with the icon of the file ICON.
shortcut_starts() {
    held=$(hex <"$1")
    holds "$(printf '%s' "$3" | iconv -t CP1252 | hex)00" || fail "'$1' does not start $3"
    holds_utf16 "$2" || fail "'$1' does not start in $2"
    holds_utf16 "$4" || fail "'$1' has not the icon of $4"
}

# install_package: the package as its user installs it, its folder in $installed: the NSIS
# installer silently; the portable zip unpacked onto a drive of its own, U:, as a stick or a
# network drive is, into a folder whose name has spaces and diacritics.
install_package() {
    case $setup in
    *.zip)
        stick=$work/stick
        mkdir -p "$stick/Programy pre žiakov"
        ln -s "$stick" "$prefix/dosdevices/u:"
        unzip -q "$setup" -d "$stick/Programy pre žiakov" || fail "unzip $setup failed"
        # shellcheck disable=SC2034 # the tests' own
        installed="U:\\Programy pre žiakov\\$program_name"
        ;;
    *) install_silently ;;
    esac
}

# The program's uninstall key as Windows' reg tool shows it, kept in $work/key; fails without one.
read_uninstall_key() {
    headless reg query "$uninstall_key" >"$work/key.crlf" 2>/dev/null && tr -d '\r' <"$work/key.crlf" >"$work/key"
}
# registry_value NAME: the value NAME in the key read last.
registry_value() { sed -n "s/^ *$1 *REG_[A-Z_]* *//p" "$work/key"; }
