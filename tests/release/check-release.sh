#!/bin/sh
# The files make release signed, checked as those who download them check them: each Windows
# program, library, installer and MSI signed by a certificate of the authority EUKLID_SIGN_CA;
# SHA256SUMS signed by the key EUKLID_GPG_KEY, which the repository's key file is, and every file
# as it lists it; and the apt repository's Release of each suite signed by that key, holding that
# suite's package of the release. Changed, a signed file fails its check. Without the two
# variables, which a release made with throwaway keys has (.ci/run), there is nothing to check.
# usage: check-release.sh RELEASE-FOLDER
set -eu
release=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "check-release: $*" >&2; exit 1; }
if [ -z "${EUKLID_SIGN_CA:-}" ] || [ -z "${EUKLID_GPG_KEY:-}" ]; then
  echo "check-release: skipped: name the release's authority and key in EUKLID_SIGN_CA and EUKLID_GPG_KEY"
  exit 77
fi
work=$(mktemp -d)
# shellcheck disable=SC2317 # called from the trap below
cleanup() {
  "$here/end-gpg-agents.sh" "$work/gnupg"
  rm -rf "$work"
}
trap cleanup EXIT

# The Windows files, and what the portable zip holds.
signed() { osslsigncode verify -CAfile "$EUKLID_SIGN_CA" -in "$1" >"$work/verify.log" 2>&1; }
unzip -q "$release"/euklid-*-portable.zip -d "$work/portable"
for file in "$release"/euklid-*-setup.exe "$release"/euklid-*.msi \
  $(find "$work/portable" -type f \( -iname '*.exe' -o -iname '*.dll' \) | LC_ALL=C sort); do
  signed "$file" || { cat "$work/verify.log" >&2; fail "$(basename "$file") is not signed by $EUKLID_SIGN_CA"; }
done
echo "check-release: the installer, the MSI and the $(find "$work/portable" -type f \( -iname '*.exe' -o -iname '*.dll' \) | wc -l) programs and libraries of the portable zip are signed"

# SHA256SUMS, checked with the key the repository hands out, is by the release's key.
mkdir -m 700 "$work/gnupg"
export GNUPGHOME="$work/gnupg"
gpg --batch --quiet --import "$release/apt/euklid.asc" 2>/dev/null
# good SIGNATURE FILE: SIGNATURE is a good one, over FILE, by the release's key.
good() {
  gpg --batch --status-fd 1 --verify "$1" ${2:+"$2"} 2>/dev/null | grep -q "^\[GNUPG:\] VALIDSIG $EUKLID_GPG_KEY "
}
good "$release/SHA256SUMS.asc" "$release/SHA256SUMS" || fail "SHA256SUMS.asc is no good signature of SHA256SUMS by $EUKLID_GPG_KEY"
(cd "$release" && sha256sum --quiet -c SHA256SUMS) || fail "a file differs from its line in SHA256SUMS"
listed=$(cut -c67- "$release/SHA256SUMS" | LC_ALL=C sort)
present=$(cd "$release" && find . -maxdepth 1 -type f ! -name 'SHA256SUMS*' | cut -c3- | LC_ALL=C sort)
[ "$listed" = "$present" ] || fail "SHA256SUMS lists $(echo "$listed" | tr '\n' ' '), the release has $(echo "$present" | tr '\n' ' ')"
sed 's/^\(.\)/0/' "$release/SHA256SUMS" >"$work/SHA256SUMS"
! good "$release/SHA256SUMS.asc" "$work/SHA256SUMS" || fail "SHA256SUMS.asc is good for a changed SHA256SUMS"
echo "check-release: SHA256SUMS is signed by $EUKLID_GPG_KEY and lists every file as it is"

# Each suite's Release, in both forms, and the package it holds.
for pair in bookworm=debian12 trixie=debian13; do
  suite=${pair%%=*}
  dists=$release/apt/dists/$suite
  good "$dists/InRelease" || fail "$suite's InRelease is not signed by $EUKLID_GPG_KEY"
  good "$dists/Release.gpg" "$dists/Release" || fail "$suite's Release.gpg is not a signature of its Release by $EUKLID_GPG_KEY"
  packages=$dists/main/binary-amd64/Packages
  grep -q " $(sha256sum "$packages" | cut -d' ' -f1) *$(wc -c <"$packages") main/binary-amd64/Packages\$" "$dists/Release" \
    || fail "$suite's Release does not list its Packages as it is"
  pooled=$release/apt/$(sed -n 's/^Filename: //p' "$packages")
  set -- "$release"/euklid_*_"${pair#*=}"_amd64.deb
  cmp -s "$pooled" "$1" || fail "$suite's repository holds $pooled, not $(basename "$1")"
done
echo "check-release: the apt repository's suites bookworm and trixie are signed by $EUKLID_GPG_KEY and hold their own packages"
