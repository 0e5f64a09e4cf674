#!/bin/sh
# The installer as a school's deployment tool runs it, under Wine on a machine that has never had
# the program: a silent install for all users into Program Files, with the Start-menu entry and
# the uninstall key Windows lists, the program started from that entry, and the silent uninstall
# the key names, which leaves the machine as it was. With EUKLID_SIGNED_BY naming a certification
# authority, the uninstaller the installer wrote is signed by a certificate it issued.
# usage: scripts/with-desktop install.sh <with-wine> <Wine prefix> <setup.exe> <packed folder>
#        <copyright file> <desktop file>
set -eu
# $1 to $3 are for installer-common.sh.
packed=$4
copyright=$5
desktop_file=$6

# printf, not echo: Windows paths hold backslashes.
fail() { printf 'install: %s\n' "$*" >&2; exit 1; }
. "$(dirname "$0")/installer-common.sh"
[ -n "${DISPLAY:-}" ] || fail "needs a desktop: run it through scripts/with-desktop"

publisher=$(sed -n 's/^Copyright: [0-9, -]* //p' "$copyright" | head -n 1)
menu_entry=$(sed -n 's/^Name=//p' "$desktop_file" | head -n 1).lnk
common_menu='C:\ProgramData\Microsoft\Windows\Start Menu\Programs'
uninstaller=odinstalovat.exe

new_prefix
machine >"$work/before"
! mentions_program "$program_name" || fail "the fresh prefix already has $program_name in its registry"

install_silently
folder=$(unix_path "$installed")
[ -d "$folder" ] || fail "nothing in $installed"
# The packed folder, file for file, and the uninstaller.
same_files "$packed" "$folder" "$uninstaller"
[ -f "$folder/$uninstaller" ] || fail "no $uninstaller in $installed"
if [ -n "${EUKLID_SIGNED_BY:-}" ]; then
    osslsigncode verify -CAfile "$EUKLID_SIGNED_BY" -TSA-CAfile "$EUKLID_SIGNED_BY" -in "$folder/$uninstaller" \
        >"$work/verify.log" 2>&1 || { cat "$work/verify.log" >&2; fail "the $uninstaller it wrote is not signed"; }
    printf 'install: %s\n' "$uninstaller, as the installer wrote it, $(grep '^Signature verification: ' "$work/verify.log")"
fi
# Every file that comes with the program is named with its licence.
while read -r file; do
    case $file in ./licencie/*) continue ;; esac
    # shellcheck disable=SC1003 # tr's own escape of a backslash
    name=$(echo "${file#./}" | tr / '\\')
    grep -qF "$name" "$folder/licencie/licencie.txt" || fail "licencie.txt names no licence for $name"
done <"$work/installed"

# For all users: the entry is in the common Start menu, not in the installing user's.
[ -f "$(unix_path "$common_menu")/$menu_entry" ] || fail "no '$menu_entry' in the Start menu of all users"
[ -z "$(find "$prefix/drive_c/users" -name '*.lnk')" ] || fail "a shortcut in a user's own folders"

# The uninstall key, as Windows' list of programs reads it.
read_uninstall_key || fail "no $uninstall_key"
expect_value() {
    seen=$(registry_value "$1")
    [ "$seen" = "$2" ] || fail "$1 in $uninstall_key is '$seen', not '$2'"
}
expect_value DisplayName "$program_name"
expect_value DisplayVersion "$version"
expect_value Publisher "$publisher"
expect_value DisplayIcon "$installed\\$program_name.exe,0"
expect_value InstallLocation "$installed"
expect_value UninstallString "\"$installed\\$uninstaller\""
expect_value QuietUninstallString "\"$installed\\$uninstaller\" /S"
expect_value NoModify 0x1
expect_value NoRepair 0x1
# In KiB, within 2 % of what the folder takes.
estimated=$(($(registry_value EstimatedSize)))
taken=$(du -sk --apparent-size "$folder" | cut -f1)
within() { [ "$1" -ge "$2" ] && [ "$1" -le "$3" ]; }
within $((estimated * 50)) $((taken * 49)) $((taken * 51)) \
    || fail "EstimatedSize is $estimated KiB, the folder takes $taken KiB"

# The entry starts the installed program, with its icon, in its folder.
target="$installed\\$program_name.exe"
shortcut="$(unix_path "$common_menu")/$menu_entry"
shortcut_starts "$shortcut" "$installed" "$target" "$target"

# Started from the installed folder, the program comes up, and ends cleanly when closed. (Wine's
# start /wait does not wait for a shortcut's program.)
on_desktop "$target" &
app=$!
await "no window captioned '$caption' from $target" window_shown
program=$(tr '\0' '\n' <"/proc/$(xdotool getwindowpid "$window")/cmdline" | head -n 1)
[ "$program" = "$target" ] || fail "the window is of '$program'"
# Closed as a user closes it: the window manager asks the window to close. Wine ends with it.
wmctrl -c "$caption"
ended_cleanly "$app" "the close request"
app=

# The uninstall a deployment tool runs: the key's quiet command, as it stands. The uninstaller
# hands over to a copy of itself outside the folder it removes, and ends at once.
quiet=$(registry_value QuietUninstallString)
command=$(printf '%s\n' "$quiet" | sed -n 's/^"\([^"]*\)" .*/\1/p')
arguments=${quiet#\""$command"\" }
# shellcheck disable=SC2086 # the arguments split as a command line does
headless "$command" $arguments || fail "the silent uninstall failed (status $?)"
uninstalled() { [ ! -e "$folder" ] && [ ! -e "$shortcut" ] && ! read_uninstall_key; }
await "the silent uninstall left the program" uninstalled
wine_stopped
machine >"$work/after"
diff -u "$work/before" "$work/after" >&2 || fail "the uninstall left the machine changed"
! mentions_program "$program_name" || fail "the registry still has $program_name: $(grep -i "$program_name" "$prefix"/*.reg)"
printf 'install: %s\n' "$program_name $version installed silently into $installed ($taken KiB), started, uninstalled silently without a trace"
