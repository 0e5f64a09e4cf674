#!/bin/sh
# The apt repository as a school's Debian machine takes it, run as root in a bare root of SUITE
# (scripts/in-debian-root --bare): the key file and a deb822 sources entry that names it in
# Signed-By; apt-get install euklid brings the package PACKAGE-SHA256 names, and the libraries it
# links; the repository at its next version makes apt-get upgrade bring that; the repositories
# whose Release was changed after signing, or signed by another key, are refused.
# usage: apt-in-root.sh URL SUITE KEY-FILE-TEXT PACKAGE-SHA256 NEXT-VERSION
#        (URL/first, URL/next, URL/changed and URL/other-key are the repositories)
set -eu
url=$1 suite=$2 key=$3 package_sha256=$4 next=$5
fail() { echo "apt-in-root: $suite: $*" >&2; exit 1; }

[ "$(. /etc/os-release && echo "$VERSION_CODENAME")" = "$suite" ] || fail "the root is not of $suite"
# The two lines of README and the IT page.
printf '%s\n' "$key" >/tmp/euklid.asc
install -D -m 644 /tmp/euklid.asc /etc/apt/keyrings/euklid.asc
# repository NAME: the sources entry names the repository NAME.
repository() {
  printf 'Types: deb\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: /etc/apt/keyrings/euklid.asc\n' \
    "$url/$1" "$(. /etc/os-release && echo "$VERSION_CODENAME")" >/etc/apt/sources.list.d/euklid.sources
}
installed() { dpkg-query -W -f='${Version}' euklid 2>/dev/null; }

repository first
apt-get -q update >/tmp/update.log 2>&1 || { cat /tmp/update.log >&2; fail "apt-get update refused the repository"; }
! grep -E '^(W|E):' /tmp/update.log >&2 || fail "apt-get update warned of the repository"
apt-get -q -y install euklid >/tmp/install.log 2>&1 || { cat /tmp/install.log >&2; fail "apt-get install euklid failed"; }
version=$(installed)
fetched=$(sha256sum "/var/cache/apt/archives/euklid_${version}_amd64.deb" | cut -d' ' -f1)
[ "$fetched" = "$package_sha256" ] || fail "apt fetched $fetched, not the $suite package $package_sha256"
! ldd /usr/bin/euklid | grep 'not found' >&2 || fail "the libraries euklid links are not all installed"
echo "apt-in-root: $suite: euklid $version installed from the repository, with $(grep -c '^Unpacking ' /tmp/install.log) packages"

repository next
apt-get -q update >/tmp/update.log 2>&1 || { cat /tmp/update.log >&2; fail "apt-get update refused the next repository"; }
apt-get -q -y upgrade >/tmp/upgrade.log 2>&1 || { cat /tmp/upgrade.log >&2; fail "apt-get upgrade failed"; }
[ "$(installed)" = "$next" ] || fail "apt-get upgrade left euklid $(installed), not $next"
echo "apt-in-root: $suite: apt-get upgrade brought euklid $next"

# Each holds a version newer still, which apt must not offer.
for refused in changed other-key; do
  repository "$refused"
  if apt-get -q update >/tmp/update.log 2>&1; then
    cat /tmp/update.log >&2
    fail "apt-get update took the repository '$refused'"
  fi
  candidate=$(apt-cache policy euklid | sed -n 's/^ *Candidate: //p')
  [ "$candidate" = "$next" ] || fail "apt offers euklid $candidate from the repository '$refused'"
  echo "apt-in-root: $suite: '$refused' refused: $(grep -m 1 -iE 'signature|not signed|NO_PUBKEY' /tmp/update.log)"
done
