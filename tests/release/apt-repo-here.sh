#!/bin/sh
# The apt repository scripts/apt-repo makes, from a small package for each suite that says which
# it is, used by this machine's apt with state of its own and the repository's key file in
# Signed-By: each suite gives its own package; a Release changed after signing, one signed by
# another key, and one not signed are refused. In seconds; tests/release/apt-repo.sh installs the
# release's real packages on Debian 12 and 13.
# usage: apt-repo-here.sh
set -eu
here=$(cd "$(dirname "$0")/../.." && pwd)
fail() { echo "apt-repo-here: $*" >&2; exit 1; }
work=$(mktemp -d)
# shellcheck disable=SC2317 # called from the trap below
cleanup() {
  "$here/tests/release/end-gpg-agents.sh" "$work/keys/gnupg" "$work/other"
  rm -rf "$work"
}
trap cleanup EXIT
eval "$("$here/tests/release/throwaway-keys.sh" "$work/keys")"

# The package of SUITE: euklid, that holds the suite's name.
for suite in bookworm trixie; do
  mkdir -p "$work/$suite/DEBIAN" "$work/$suite/usr/share/euklid"
  printf 'Package: euklid\nVersion: 1.0.0\nArchitecture: amd64\nMaintainer: test <test@euklid.test>\nDescription: the package of %s\n' \
    "$suite" >"$work/$suite/DEBIAN/control"
  echo "$suite" >"$work/$suite/usr/share/euklid/suite"
  dpkg-deb -b --root-owner-group "$work/$suite" "$work/$suite.deb" >/dev/null
done
# repository NAME: the repository of both suites, as NAME, signed as the environment says.
repository() { "$here/scripts/apt-repo" "$work/$1" bookworm="$work/bookworm.deb" trixie="$work/trixie.deb"; }
repository signed
cp -r "$work/signed" "$work/changed"
for release in "$work"/changed/dists/*/*Release; do
  sed -i 's/^Label: euklid$/Label: euklid, changed/' "$release"
done
cp -r "$work/signed" "$work/unsigned"
rm -f "$work"/unsigned/dists/*/InRelease "$work"/unsigned/dists/*/Release.gpg
mkdir -m 700 "$work/other"
GNUPGHOME=$work/other gpg --batch --quiet --pinentry-mode loopback --passphrase-file "$EUKLID_GPG_PASSWORD_FILE" \
  --quick-generate-key "someone else <else@euklid.test>" ed25519 sign never 2>/dev/null
GNUPGHOME=$work/other EUKLID_GPG_KEY="someone else" repository other-key

# fresh_apt REPOSITORY SUITE: apt state of its own, in $state, with no sources or keys but the
# repository's entry for SUITE, signed by the repository's key file.
fresh_apt() {
  state=$work/apt-$1-$2
  mkdir -p "$state/parts" "$state/lists/partial" "$state/cache/archives/partial"
  : >"$state/status"
  printf 'Types: deb\nURIs: file:%s\nSuites: %s\nComponents: main\nSigned-By: %s\n' \
    "$work/$1" "$2" "$work/signed/euklid.asc" >"$state/parts/euklid.sources"
}
# apt_here COMMAND ARGUMENT...: apt-get or apt-cache with that state.
apt_here() {
  tool=$1
  shift
  "$tool" -q -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$state/parts" \
    -o Dir::State::Lists="$state/lists" -o Dir::State::status="$state/status" -o Dir::Cache="$state/cache" \
    -o Debug::NoLocking=true -o APT::Sandbox::User=root -o Acquire::Languages=none "$@"
}

for suite in bookworm trixie; do
  fresh_apt signed "$suite"
  apt_here apt-get update >"$work/update.log" 2>&1 || { cat "$work/update.log" >&2; fail "apt-get update refused $suite"; }
  ! grep -E '^(W|E):' "$work/update.log" >&2 || fail "apt-get update warned of $suite"
  (cd "$state" && apt_here apt-get download euklid) >"$work/download.log" 2>&1 \
    || { cat "$work/download.log" >&2; fail "apt-get download euklid failed from $suite"; }
  given=$(dpkg-deb --fsys-tarfile "$state"/euklid_1.0.0_amd64.deb | tar -xO ./usr/share/euklid/suite)
  [ "$given" = "$suite" ] || fail "$suite gives the package of $given"
done
for refused in changed other-key unsigned; do
  fresh_apt "$refused" bookworm
  ! apt_here apt-get update >"$work/update.log" 2>&1 || { cat "$work/update.log" >&2; fail "apt-get update took the repository '$refused'"; }
  candidate=$(apt_here apt-cache policy euklid | sed -n 's/^ *Candidate: //p')
  [ "$candidate" = "(none)" ] || [ -z "$candidate" ] || fail "apt offers euklid $candidate from the repository '$refused'"
  echo "apt-repo-here: '$refused' refused: $(grep -m 1 -E '^(W|E):' "$work/update.log")"
done
echo "apt-repo-here: bookworm and trixie each give their own package, signed; the others are refused"
