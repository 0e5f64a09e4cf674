#!/bin/sh
# Installs a built tree into a scratch prefix and checks what lands there.
set -eu
. "$(dirname "$0")/common.sh"

# Under a /usr of a scratch root, so that appstreamcli can check the tree as a system.
root=$tmp/root
prefix=$root/usr
if ! cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1; then
    cat "$tmp/install.log" >&2
    echo "FAIL: cmake --install (is the build complete?)" >&2
    exit 1
fi

# Exactly the expected files: a missing one and a stray one are both faults.
(cd "$prefix" && find . -type f -o -type l) | sed 's|^\./||' | LC_ALL=C sort >"$tmp/installed"
expected_files >"$tmp/expected"
if ! diff -u "$tmp/expected" "$tmp/installed" >"$tmp/diff"; then
    fail "installed files differ from expected-files.txt (- missing, + unexpected):"
    cat "$tmp/diff" >&2
fi

[ -x "$prefix/bin/euklid" ] || fail "bin/euklid is not executable"

desktop=$prefix/share/applications/$app.desktop
metainfo=$prefix/share/metainfo/$app.metainfo.xml

# Validators must say nothing at all, not even hints, but that a home page is missing when the build
# was given none.
if [ -f "$desktop" ]; then
    out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate exited non-zero"
    [ -z "$out" ] || fail "desktop-file-validate: $out"
    grep -qx 'Exec=euklid' "$desktop" || fail "desktop file does not run euklid"
    grep -qx "Icon=$app" "$desktop" || fail "desktop file does not name the icon $app"
    # Qt names the window's class after the program; an X11 shell links the window to this entry by it.
    grep -qx 'StartupWMClass=euklid' "$desktop" || fail "desktop file does not give the window's class euklid"
fi
if [ -f "$metainfo" ]; then
    validate validate --pedantic --no-net "$metainfo"
    # The tree check also finds the desktop file the metainfo launches.
    validate validate-tree --pedantic --no-net "$root"
    shown=$(sed -n 's|^ *<url type="homepage">\(.*\)</url>$|\1|p' "$metainfo")
    [ "$shown" = "$homepage" ] || fail "the metainfo's home page is '$shown', not '$homepage'"
    newest=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)
    [ "$newest" = "$version" ] || fail "newest metainfo release is '$newest', project is $version"
fi

for size in $icon_sizes; do
    png=$prefix/share/icons/hicolor/${size}x${size}/apps/$app.png
    [ -f "$png" ] || continue
    file -b "$png" | grep -q "^PNG image data, $size x $size," \
        || fail "$png is not a ${size}x${size} PNG: $(file -b "$png")"
done
svg=$prefix/share/icons/hicolor/scalable/apps/$app.svg
[ ! -f "$svg" ] || file -b "$svg" | grep -q '^SVG Scalable Vector Graphics image' \
    || fail "$svg is not SVG: $(file -b "$svg")"

# gzip -n: no file name (flags byte 0) and a zero time stamp, so rebuilds are identical.
for gz in "$prefix/share/man/man1/euklid.1.gz" "$prefix/share/doc/euklid/changelog.gz"; do
    [ -f "$gz" ] || continue
    gzip -t "$gz" || { fail "$gz is not a valid gzip file"; continue; }
    header=$(od -An -tx1 -N8 "$gz" | tr -d ' \n')
    [ "$header" = 1f8b080000000000 ] || fail "$gz carries a name or time stamp (header $header)"
done

man=$prefix/share/man/man1/euklid.1.gz
if [ -f "$man" ]; then
    gzip -dc "$man" | grep -q "^\.TH EUKLID 1 .*\"euklid $version\"" \
        || fail "manual page header does not carry version $version"
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 "$man" 2>&1 >/dev/null) \
        || fail "man could not render the manual page"
    [ -z "$warnings" ] || fail "manual page warnings: $warnings"
fi

changelog=$prefix/share/doc/euklid/changelog.gz
if [ -f "$changelog" ]; then
    gzip -dc "$changelog" >"$tmp/changelog"
    top=$(dpkg-parsechangelog -l "$tmp/changelog" -S Version 2>&1) || fail "changelog does not parse: $top"
    [ "$top" = "$version" ] || fail "newest changelog entry is '$top', project is $version"
    signed=$(dpkg-parsechangelog -l "$tmp/changelog" -S Maintainer)
    [ "$signed" = "$DEBFULLNAME <$DEBEMAIL>" ] || fail "changelog is signed '$signed', not by the packager"
fi

addresses=$(made_up_addresses "$prefix")
[ -z "$addresses" ] || fail "made-up addresses installed: $addresses"

copyright=$prefix/share/doc/euklid/copyright
if [ -f "$copyright" ]; then
    head -n 1 "$copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' \
        || fail "copyright is not in the machine-readable format"
    grep -q '^License: GPL-3.0-or-later$' "$copyright" || fail "copyright does not state GPL-3.0-or-later"
fi

finish
