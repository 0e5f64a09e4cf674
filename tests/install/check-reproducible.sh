#!/bin/sh
# Packages the source's commit twice as README says, from clones in folders of different names,
# one after the other and the second in another time zone, without SOURCE_DATE_EPOCH: both
# packages must be the same bytes. Uncommitted changes are not in the commit, so not in this check.
# Both run with the umask 022 README asks for: CPack gives the package's members the modes of the
# files it makes them from.
set -eu
. "$(dirname "$0")/common.sh"

commit=$(git -C "$src" rev-parse HEAD)
jobs=$(nproc)

# package CLONE BUILD_FOLDER: clones the commit into CLONE, builds it with the default preset in
# BUILD_FOLDER and packages it there.
package() {
    git clone -q --no-checkout "$src" "$1"
    git -C "$1" checkout -q --detach "$commit"
    if ! (cd "$1" && cmake --preset default -B "$2" && cmake --build "$2" --parallel "$jobs" \
            && cd "$2" && env -u SOURCE_DATE_EPOCH cpack -G DEB) >"$1.log" 2>&1; then
        tail -n 30 "$1.log" >&2
        echo "FAIL: building and packaging $commit in $1" >&2
        exit 1
    fi
}

umask 022
package "$tmp/one/euklid" "$tmp/one/euklid/build"
(export TZ=Asia/Tokyo && package "$tmp/elsewhere/another-name" "$tmp/elsewhere/out")
first=$tmp/one/euklid/build/euklid_${version}_amd64.deb
second=$tmp/elsewhere/out/euklid_${version}_amd64.deb
sha256sum "$first" "$second"

if ! cmp -s "$first" "$second"; then
    fail "the two packages of $commit differ; the files that differ:"
    dpkg-deb -R "$first" "$tmp/first"
    dpkg-deb -R "$second" "$tmp/second"
    diff -rq "$tmp/first" "$tmp/second" >&2 || true
fi

finish
