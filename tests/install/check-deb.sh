#!/bin/sh
# Builds the Debian package from a built tree into a scratch directory and checks it.
set -eu
. "$(dirname "$0")/common.sh"

# Without a packager to name as its maintainer there is no package, rather than one with a made-up address.
if env -u DEBFULLNAME -u DEBEMAIL cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/unsigned" >"$tmp/unsigned.log" 2>&1; then
    fail "cpack made a package without DEBFULLNAME and DEBEMAIL"
elif ! grep -q 'Set DEBFULLNAME and DEBEMAIL' "$tmp/unsigned.log"; then
    fail "cpack without a packager did not say why it failed: $(tail -n 3 "$tmp/unsigned.log")"
fi

# A group-writable umask, as many desktops have, must not leak into the package. Without
# SOURCE_DATE_EPOCH the package takes the commit's time.
umask 0002
if ! env -u SOURCE_DATE_EPOCH cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1; then
    cat "$tmp/cpack.log" >&2
    echo "FAIL: cpack -G DEB (is the build complete?)" >&2
    exit 1
fi
deb=$tmp/out/euklid_${version}_amd64.deb
if [ ! -f "$deb" ]; then
    ls -l "$tmp/out" >&2
    echo "FAIL: cpack made no $(basename "$deb")" >&2
    exit 1
fi

field() { dpkg-deb -f "$deb" "$1"; }
for pair in Package=euklid Version="$version" Architecture=amd64 Section=education Homepage="$homepage"; do
    name=${pair%%=*} want=${pair#*=}
    got=$(field "$name")
    [ "$got" = "$want" ] || fail "$name is '$got', expected '$want'"
done

# Package names in Depends, without versions or alternatives.
depends=$(field Depends)
field Depends | tr ',|' '[\n*]' | sed -e 's/(.*)//' -e 's/:.*//' | tr -d ' ' | sed '/^$/d' >"$tmp/depends"
needs() {
    grep -qx "$1" "$tmp/depends" || fail "Depends '$depends' does not name $1 ($2)"
}
needs libc6 "every program"
needs libstdc++6 "a C++ program"
needs fonts-liberation2 "the layout is measured in its serif face"
needs fonts-dejavu-core "the window font falls back to its sans face"
needs qt6-translations-l10n "Qt's own texts are shown in Slovak"
maintainer=$(field Maintainer)
[ "$maintainer" = "$DEBFULLNAME <$DEBEMAIL>" ] || fail "Maintainer is '$maintainer', not the packager"

# Every shared library the program loads must come from a package it depends on,
# whichever they are (libqt6widgets6 for the window).
dpkg-deb -x "$deb" "$tmp/root"
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
readelf -d "$tmp/root/usr/bin/euklid" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p' >"$tmp/needed"
[ -s "$tmp/needed" ] || fail "readelf found no shared libraries in usr/bin/euklid"
while read -r soname; do
    owner=$(dpkg -S "*/$soname" 2>/dev/null | grep "/$multiarch/$soname\$" | head -n 1 | cut -d: -f1 || true)
    if [ -z "$owner" ]; then
        fail "no installed package ships $soname"
    else
        needs "$owner" "it ships $soname"
    fi
done <"$tmp/needed"

dpkg-deb -e "$deb" "$tmp/control"
addresses=$(made_up_addresses "$tmp/root"; made_up_addresses "$tmp/control")
[ -z "$addresses" ] || fail "made-up addresses in the package: $addresses"

# Debian's hardening, as Debian's own check sees it. Debian 12's dpkg-buildflags asks for no
# control-flow protection, so neither does this check. Branch protection is arm64's: a
# hardening-check that knows it asks for it only there.
without=--nocfprotection
if [ "$(field Architecture)" != arm64 ] && hardening-check --help | grep -q -- --nobranchprotection; then
    without="$without --nobranchprotection"
fi
# shellcheck disable=SC2086 # options, a word each
if ! hardening-check $without "$tmp/root/usr/bin/euklid" >"$tmp/hardening" 2>&1; then
    fail "hardening-check:"
    cat "$tmp/hardening" >&2
fi

# Nothing in the package names the folders it was built in, compressed files included; nor does
# the program as built, over which its build ID is taken, debug information and all. The folders
# its debug information names are ., build or a system one, and none climbs out of them by `..`.
for file in "$build/euklid" $(find "$tmp/root" "$tmp/control" -type f); do
    if case $file in *.gz) gzip -dc "$file" ;; *) cat "$file" ;; esac | grep -qaF -e "$src" -e "$build"; then
        fail "${file#"$tmp"/} names the source or build folder"
    fi
done
readelf --debug-dump=rawline "$build/euklid" | awk '
    /The Directory Table/ { table = 1; next }
    /The File Name Table/ { table = 0 }
    table && $1 ~ /^[0-9]+$/ { sub(/^[[:space:]]*[0-9]+[[:space:]]+(\([^)]*\): )?/, ""); print }' | sort -u >"$tmp/folders"
[ -s "$tmp/folders" ] || fail "readelf found no folders in the debug information of $build/euklid"
{ grep -Ev '^(\.|build|/usr)(/|$)' "$tmp/folders"; grep -E '(^|/)\.\.(/|$)' "$tmp/folders"; } >"$tmp/strays" || true
[ ! -s "$tmp/strays" ] || { fail "the debug information names folders that depend on where the build lies:"; cat "$tmp/strays" >&2; }

# Every file, the control files too, has the commit's time.
stamp=$(TZ=UTC date -d "@$(git -C "$src" log -1 --format=%ct)" '+%Y-%m-%d %H:%M:%S')
for part in --ctrl-tarfile --fsys-tarfile; do
    dpkg-deb "$part" "$deb" | TZ=UTC tar -tv --full-time
done | awk -v stamp="$stamp" '$4 " " $5 != stamp { print "  " $0 }' >"$tmp/times"
[ ! -s "$tmp/times" ] || { fail "entries not of the commit's time $stamp:"; cat "$tmp/times" >&2; }

# Same files as a plain install, under /usr, owned by root, with the usual modes.
dpkg-deb -c "$deb" >"$tmp/contents"
awk '$1 !~ /^d/ { sub(/^\.\/usr\//, "", $6); print $6 }' "$tmp/contents" | LC_ALL=C sort >"$tmp/packaged"
expected_files >"$tmp/expected"
if ! diff -u "$tmp/expected" "$tmp/packaged" >"$tmp/diff"; then
    fail "packaged files differ from expected-files.txt (- missing, + unexpected):"
    cat "$tmp/diff" >&2
fi
awk '$2 != "root/root" { print "  " $0 }' "$tmp/contents" >"$tmp/owners"
[ ! -s "$tmp/owners" ] || { fail "entries not owned by root/root:"; cat "$tmp/owners" >&2; }
awk '($1 ~ /^d/ && $1 != "drwxr-xr-x") ||
     ($1 ~ /^-/ && $6 == "./usr/bin/euklid" && $1 != "-rwxr-xr-x") ||
     ($1 ~ /^-/ && $6 != "./usr/bin/euklid" && $1 != "-rw-r--r--") { print "  " $0 }' \
    "$tmp/contents" >"$tmp/modes"
[ ! -s "$tmp/modes" ] || { fail "entries with unusual modes:"; cat "$tmp/modes" >&2; }

# Lintian decides the rest; any error or warning fails, and so does lintian failing to run. Its
# run of the AppStream validator fails on a missing home page too, which a build given none
# accepts, when the validator finds nothing else.
status=0
lintian --fail-on error,warning --tag-display-limit 0 "$deb" >"$tmp/lintian" 2>&1 || status=$?
grep -E '^[EW]: ' "$tmp/lintian" >"$tmp/lintian-issues" || true
if [ -z "$homepage" ] && ! appstreamcli validate-tree --no-net "$tmp/root" 2>&1 | validator_issues >/dev/null; then
    grep -vE '^W: euklid: appstream-metadata-validation-failed( |$)' "$tmp/lintian-issues" >"$tmp/lintian-left" || true
    [ -s "$tmp/lintian-left" ] || [ ! -s "$tmp/lintian-issues" ] || status=0
    mv "$tmp/lintian-left" "$tmp/lintian-issues"
fi
if [ "$status" -ne 0 ] || [ -s "$tmp/lintian-issues" ]; then
    fail "lintian (exit status $status):"
    cat "$tmp/lintian" >&2
fi

finish
