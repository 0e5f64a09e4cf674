#!/bin/sh
# The apt repository make release writes (scripts/apt-repo), from the release's two Debian
# packages, signed by a throwaway key and served on 127.0.0.1, used by the apt of a bare Debian 12
# root and of a bare Debian 13 root (tests/release/apt-in-root.sh): each installs its own suite's
# package and upgrades to the next version, and refuses a Release changed after signing and one
# signed by another key. Needs root, as scripts/in-debian-root does.
# usage: apt-repo.sh DEBIAN12.deb DEBIAN13.deb
set -eu
[ $# -eq 2 ] || { echo "usage: apt-repo.sh DEBIAN12.deb DEBIAN13.deb" >&2; exit 2; }
here=$(cd "$(dirname "$0")/../.." && pwd)
fail() { echo "apt-repo: $*" >&2; exit 1; }
for deb in "$@"; do [ -f "$deb" ] || fail "no $deb: make release makes it"; done
debian12=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
debian13=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")

work=$(mktemp -d)
server=
# shellcheck disable=SC2317 # called from the trap below
cleanup() {
  [ -z "$server" ] || kill "$server" 2>/dev/null || true
  "$here/tests/release/end-gpg-agents.sh" "$work/keys/gnupg" "$work/other"
  rm -rf "$work"
}
trap cleanup EXIT
eval "$("$here/tests/release/throwaway-keys.sh" "$work/keys")"
mkdir -m 700 "$work/other"
GNUPGHOME=$work/other gpg --batch --quiet --pinentry-mode loopback --passphrase-file "$EUKLID_GPG_PASSWORD_FILE" --quick-generate-key "someone else <else@euklid.test>" \
  ed25519 sign never 2>/dev/null

version=$(dpkg-deb -f "$debian12" Version)
# as_version DEB VERSION: the package DEB, as it would be made at VERSION, in $work.
as_version() {
  rm -rf "$work/unpacked"
  dpkg-deb -R "$1" "$work/unpacked"
  sed -i "s/^Version: .*/Version: $2/" "$work/unpacked/DEBIAN/control"
  out=$work/$2-$(basename "$1")
  dpkg-deb -b "$work/unpacked" "$out" >/dev/null
  echo "$out"
}
next=${version%.*}.$((${version##*.} + 1))
newer=${version%.*}.$((${version##*.} + 2))
served=$work/served
# repository NAME VERSION [GNUPGHOME KEY]: the repository of both suites at VERSION, as
# served/NAME, signed by the release's key, or by KEY of GNUPGHOME.
repository() {
  deb12=$debian12 deb13=$debian13
  if [ "$2" != "$version" ]; then
    deb12=$(as_version "$debian12" "$2")
    deb13=$(as_version "$debian13" "$2")
  fi
  env GNUPGHOME="${3:-$GNUPGHOME}" EUKLID_GPG_KEY="${4:-$EUKLID_GPG_KEY}" "$here/scripts/apt-repo" "$served/$1" bookworm="$deb12" trixie="$deb13"
}
repository first "$version"
repository next "$next"
repository changed "$newer"
for suite in bookworm trixie; do
  for release in Release InRelease; do
    sed -i 's/^Label: euklid$/Label: euklid, changed/' "$served/changed/dists/$suite/$release"
  done
done
other_key=$(GNUPGHOME=$work/other gpg --batch --with-colons --list-secret-keys 2>/dev/null | awk -F: '$1 == "fpr" { print $10; exit }')
repository other-key "$newer" "$work/other" "$other_key"

# The server says its port once it listens: read through a pipe, which waits for that line.
mkfifo "$work/server.out"
python3 -u -m http.server --bind 127.0.0.1 --directory "$served" 0 >"$work/server.out" 2>"$work/server.log" &
server=$!
port=$(timeout 60 sed -n 's/^Serving HTTP on [^ ]* port \([0-9]*\).*/\1/p;T;q' "$work/server.out") || true
[ -n "$port" ] || fail "the HTTP server did not start: $(cat "$work/server.log")"
url=http://127.0.0.1:$port

key=$(cat "$served/first/euklid.asc")
status=0
for pair in bookworm="$debian12" trixie="$debian13"; do
  suite=${pair%%=*}
  sha256=$(sha256sum "${pair#*=}" | cut -d' ' -f1)
  "$here/scripts/in-debian-root" --bare "$suite" tests/release/apt-in-root.sh "$url" "$suite" "$key" "$sha256" "$next" \
    || status=1
done
exit "$status"
