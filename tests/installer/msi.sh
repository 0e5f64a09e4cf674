#!/bin/sh
# The MSI as a school's deployment tool runs it, under Wine on a machine that has never had the
# program: msiexec /i … /qn installs it, into Program Files or into the folder given as INSTALLDIR,
# with the Start-menu entry and the entry in Windows' list of programs; the program starts from
# there; the MSI of a newer version upgrades it in the same folder, and this one, now older, is
# refused; msiexec /x {ProductCode} /qn leaves the machine as it was.
# usage: scripts/with-desktop msi.sh <with-wine> <Wine prefix> <MSI> <newer MSI> <packed folder>
#        <icon> <copyright file> <desktop file> [FOLDER]
set -eu
# $1 to $3 are for installer-common.sh.
newer=$4
packed=$5
icon=$6
copyright=$7
desktop_file=$8
chosen=${9:-}

# printf, not echo: Windows paths hold backslashes.
fail() { printf 'msi: %s\n' "$*" >&2; exit 1; }
. "$(dirname "$0")/installer-common.sh"
[ -n "${DISPLAY:-}" ] || fail "needs a desktop: run it through scripts/with-desktop"

publisher=$(sed -n 's/^Copyright: [0-9, -]* //p' "$copyright" | head -n 1)
menu_entry=$(sed -n 's/^Name=//p' "$desktop_file" | head -n 1).lnk
property() { msiinfo export "$1" Property | tr -d '\r' | sed -n "s/^$2\t//p"; }
product=$(property "$setup" ProductCode)
newer_product=$(property "$newer" ProductCode)
newer_version=$(property "$newer" ProductVersion)
[ -n "$product" ] || fail "no ProductCode in $setup"
[ -n "$newer_product" ] || fail "no ProductCode in $newer"
[ -z "$chosen" ] || installed=$chosen

# msiexec as a deployment tool runs it, and the Windows path of a Unix file.
# shellcheck disable=SC1003 # tr's own escape of a backslash
windows_path() { printf 'Z:%s\n' "$1" | tr / '\\'; }
msiexec() { timeout "$EUKLID_WAIT_SECONDS" "$with_wine" "$prefix" "" msiexec "$@"; }
# installs MSI [STATUS]: msiexec /i MSI /qn, with the chosen folder, ends with STATUS (0 unless
# given); Wine passes on only its last 8 bits.
installs() {
    status=0
    msiexec /i "$(windows_path "$1")" /qn ${chosen:+"INSTALLDIR=$chosen"} || status=$?
    [ "$status" -eq $((${2:-0} % 256)) ] || fail "msiexec /i $(basename "$1") /qn ended with $status, not ${2:-0}"
}
# listed PRODUCT VERSION: Windows' list of programs has PRODUCT as the program in VERSION.
listed() {
    uninstall_key="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$1"
    read_uninstall_key || fail "no $uninstall_key"
    for pair in DisplayName="$program_name" DisplayVersion="$2" Publisher="$publisher" \
        UninstallString="MsiExec.exe /X$1"; do
        seen=$(registry_value "${pair%%=*}")
        [ "$seen" = "${pair#*=}" ] || fail "${pair%%=*} in $uninstall_key is '$seen', not '${pair#*=}'"
    done
}
not_listed() {
    uninstall_key="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$1"
    ! read_uninstall_key || fail "$uninstall_key is still there"
}

new_prefix
folder=$(unix_path "$installed")
# The chosen folder is in one the school keeps its programs in, which stays when the program goes.
[ -z "$chosen" ] || mkdir -p "$(dirname "$folder")"
machine >"$work/before"
! mentions_program "$program_name" || fail "the fresh prefix already has $program_name in its registry"

installs "$setup"
[ -d "$folder" ] || fail "nothing in $installed"
same_files "$packed" "$folder"
listed "$product" "$version"
# The icon of the list and of the Start-menu entry is the program's, which the MSI leaves with
# Windows' installer.
cached_icon="C:\\windows\\Installer\\$product\\$(basename "$icon")"
cmp -s "$(unix_path "$cached_icon")" "$icon" || fail "the list of programs has not the program's icon"
# Wine puts a shortcut for all users into the installing user's Start menu.
shortcut=$(find "$prefix/drive_c/users" "$prefix/drive_c/ProgramData" -name "$menu_entry" | head -n 1)
[ -n "$shortcut" ] || fail "no '$menu_entry' in a Start menu"
target="$installed\\$program_name.exe"
# The MSI names a folder with a backslash at its end.
shortcut_starts "$shortcut" "$installed\\" "$target" "$cached_icon"

on_desktop "$target" &
app=$!
await "no window captioned '$caption' from $target" window_shown
wmctrl -c "$caption"
ended_cleanly "$app" "the close request"
app=

# The newer version takes the place of this one, in the same folder; then this one is refused.
installs "$newer"
not_listed "$product"
listed "$newer_product" "$newer_version"
same_files "$packed" "$folder"
[ -z "$chosen" ] || [ ! -e "$(unix_path 'C:\Program Files')/$program_name" ] || fail "the upgrade went to Program Files"
installs "$setup" 1603
not_listed "$product"
listed "$newer_product" "$newer_version"

msiexec /x "$newer_product" /qn || fail "msiexec /x $newer_product /qn ended with $?"
wine_stopped
# Windows' installer has its folder from the start, and Wine makes it at its first install; empty,
# it is as before.
rmdir "$prefix/drive_c/windows/Installer" || fail "the uninstall left files in C:\\windows\\Installer"
machine >"$work/after"
diff -u "$work/before" "$work/after" >&2 || fail "the uninstall left the machine changed"
for trace in "$program_name" "$product" "$newer_product"; do
    ! mentions_program "$trace" || fail "the registry still names $trace: $(grep -iF "$trace" "$prefix"/*.reg)"
done
printf 'msi: %s\n' "$program_name $version installed into $installed, started, upgraded to $newer_version, $version refused, uninstalled without a trace"
