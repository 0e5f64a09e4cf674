#!/bin/sh
# The Windows files signed as make release signs them, with a throwaway certification authority,
# code-signing certificate and time-stamping authority (on 127.0.0.1), in a build of their own:
# every program and library packed, the portable zip's program, the NSIS installer and the MSI
# carry a valid SHA-256 signature by that certificate, time-stamped, that osslsigncode verifies
# against that authority, and that no longer verifies once a byte it covers is changed; and the
# signed installer and MSI install, start, upgrade and uninstall silently under Wine, as install.sh
# and msi.sh check, the uninstaller the installer wrote signed as well.
# usage: scripts/with-desktop signed.sh <with-wine> <Wine prefix> <source folder>
#        <Qt for Windows> <copyright file> <desktop file>
set -eu
with_wine=$1 template=$2 source=$3 qt=$4 copyright=$5 desktop_file=$6
here=$(cd "$(dirname "$0")" && pwd)
fail() { printf 'signed: %s\n' "$*" >&2; exit 1; }
[ -n "${DISPLAY:-}" ] || fail "needs a desktop: run it through scripts/with-desktop"

work=$(mktemp -d)
server=
# shellcheck disable=SC2317 # called from the trap below
cleanup() {
    [ -z "$server" ] || kill "$server" 2>/dev/null || true
    "$source/tests/release/end-gpg-agents.sh" "$work/keys/gnupg"
    rm -rf "$work"
}
trap cleanup EXIT
eval "$("$source/tests/release/throwaway-keys.sh" "$work/keys")"
authority=$EUKLID_SIGN_CA

# The server prints its port once it listens: read through a pipe, which waits for that line.
mkdir "$work/tsa"
mkfifo "$work/tsa/port"
python3 -u "$here/time-stamp-server.py" "$work/keys/tsa.pem" "$work/keys/tsa.key" "$authority" "$work/tsa" \
    >"$work/tsa/port" 2>"$work/tsa/log" &
server=$!
port=$(timeout "$EUKLID_WAIT_SECONDS" head -n 1 "$work/tsa/port") || true
[ -n "$port" ] || fail "the time-stamp server did not start: $(cat "$work/tsa/log")"
EUKLID_SIGN_TIMESTAMP_URL="http://127.0.0.1:$port/"
export EUKLID_SIGN_TIMESTAMP_URL

# The installers and the next version's MSI, as the Windows build makes them, signed.
build=$work/build
(cd "$source" && EUKLID_QT_WINDOWS=$qt cmake --preset windows-test -B "$build" >"$work/configure.log") \
    || { cat "$work/configure.log" >&2; fail "the signed build did not configure"; }
cmake --build "$build" --target installer newer_msi >"$work/build.log" 2>&1 \
    || { tail -n 30 "$work/build.log" >&2; fail "the signed build failed"; }
! grep -F "$(cat "$EUKLID_SIGN_PASSWORD_FILE")" "$work/build.log" "$work/configure.log" >&2 \
    || fail "the build's log holds the certificate's password"
packed=$build/installer/packed
set -- "$build"/euklid-*-setup.exe
setup=$1
set -- "$build"/euklid-*.msi
msi=$1
set -- "$build"/installer/newer/euklid-*.msi
newer=$1
set -- "$build"/euklid-*-portable.zip
portable=$1

# verified FILE: osslsigncode finds one signature on FILE, by the certificate, over its bytes as
# they are, with the authority's time stamp; it prints what it saw.
verified() {
    osslsigncode verify -CAfile "$authority" -TSA-CAfile "$authority" -in "$1" >"$work/verify.log" 2>&1 \
        && grep -q '^Signature verification: ok' "$work/verify.log" \
        && grep -q '^Timestamp Server Signature verification: ok' "$work/verify.log" \
        && grep -q 'Subject: /CN=euklid test publisher' "$work/verify.log" \
        && grep -q '^Number of verified signatures: 1' "$work/verify.log" \
        && grep -q 'Message digest algorithm *: SHA256' "$work/verify.log"
}
# changed FILE TEXT: a copy of FILE, its byte at the first TEXT in it changed.
changed() {
    offset=$(LC_ALL=C grep -boa "$2" "$1" | head -n 1 | cut -d: -f1)
    [ -n "$offset" ] || fail "no '$2' in $1"
    cp "$1" "$work/changed"
    printf 'X' | dd of="$work/changed" bs=1 seek="$offset" conv=notrunc 2>/dev/null
    ! cmp -s "$1" "$work/changed" || fail "the copy of $1 is not changed"
    echo "$work/changed"
}

# The portable zip holds the signed program.
unzip -p "$portable" euklid/euklid.exe >"$work/portable.exe"
cmp -s "$work/portable.exe" "$packed/euklid.exe" || fail "the portable zip's euklid.exe is not the signed one"
programs=$(find "$packed" -type f \( -iname '*.exe' -o -iname '*.dll' \) | LC_ALL=C sort)
[ -n "$programs" ] || fail "no programs in $packed"
for file in $programs "$work/portable.exe" "$setup" "$msi" "$newer"; do
    verified "$file" || { cat "$work/verify.log" >&2; fail "$file is not signed and time-stamped as it should be"; }
    echo "signed: $(basename "$file"): $(sed -n 's/^\tTimestamp time: /time-stamped /p' "$work/verify.log" | head -n 1), verified"
done
# A byte changed where the signature covers it: in the program's code, in the installer's packed
# data, in the MSI's tables.
for pair in "$packed/euklid.exe=Qt6Widgets" "$setup=Nullsoft" "$msi=INSTALLDIR"; do
    file=${pair%%=*}
    ! verified "$(changed "$file" "${pair#*=}")" || fail "$(basename "$file") still verifies with a byte changed"
done
# Against another authority, none verifies.
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/other.key" -subj "/CN=someone else" -days 1 \
    -out "$work/other.pem" 2>/dev/null
! osslsigncode verify -CAfile "$work/other.pem" -TSA-CAfile "$authority" -in "$setup" >/dev/null 2>&1 \
    || fail "the installer verifies against an authority that did not issue its certificate"

EUKLID_SIGNED_BY=$authority "$here/install.sh" "$with_wine" "$template" "$setup" "$packed" "$copyright" "$desktop_file"
"$here/msi.sh" "$with_wine" "$template" "$msi" "$newer" "$packed" "$build/assets/euklid.ico" "$copyright" "$desktop_file"
echo "signed: every program and library, the installer, its uninstaller and the MSIs are signed, time-stamped and verified"
