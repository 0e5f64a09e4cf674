#!/bin/sh
# The Windows program file: a GUI program (no console opens beside it) with the loader's
# hardening, the icon in every size from 16 to 256 pixels, and the version naming the program,
# its version and its copyright, as Explorer and the taskbar read them.
# usage: windows-program-file.sh OBJDUMP PROGRAM VERSION COPYRIGHT-FILE
set -eu
objdump=$1 program=$2 version=$3
holder=$(sed -n 's/^Copyright: [0-9, -]* //p' "$4" | head -n 1)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "windows-program-file: $*" >&2; exit 1; }

"$objdump" -p "$program" >"$work/headers"
grep -q '^Subsystem.*(Windows GUI)' "$work/headers" || fail "not a GUI program: $(grep ^Subsystem "$work/headers")"
for flag in HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT; do
    sed -n '/^DllCharacteristics/,/^SizeOf/p' "$work/headers" | grep -qw "$flag" || fail "no $flag"
done

wrestool --extract --type=14 "$program" >"$work/icon.ico" || fail "no icon"
sizes=$(icotool --list "$work/icon.ico" | sed -n 's/.*--width=\([0-9]*\) --height=\1 .*/\1/p' | sort -n | tr '\n' ' ')
[ "$sizes" = "16 22 24 32 48 64 128 256 " ] || fail "the icon's sizes are $sizes"

wrestool --extract --raw --type=16 "$program" >"$work/version" || fail "no version"
strings --encoding=l "$work/version" >"$work/strings"
# value KEY: the string that follows KEY in the version's string table.
value() { sed -n "/^$1\$/{n;p;q}" "$work/strings"; }
check() { [ "$(value "$1")" = "$2" ] || fail "$1 is '$(value "$1")', not '$2'"; }
check FileDescription euklid
check ProductName euklid
check OriginalFilename euklid.exe
check FileVersion "$version"
check ProductVersion "$version"
check CompanyName "$holder"
value LegalCopyright | grep -q "$holder" || fail "LegalCopyright is '$(value LegalCopyright)'"
