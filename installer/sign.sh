#!/bin/sh
# Signs each FILE, a Windows program, library or MSI, or every program and library in a FOLDER,
# in place with Authenticode: SHA-256, by the certificate and key of the PKCS#12 file, whose
# password is read from PASSWORD-FILE and never passed on; with a time stamp from the RFC 3161
# server at URL, if one is given. DESCRIPTION is the name Windows shows for a program it asks about.
# usage: sign.sh DESCRIPTION PKCS12 PASSWORD-FILE [--time-stamp URL] FILE|FOLDER...
set -eu
usage="usage: sign.sh DESCRIPTION PKCS12 PASSWORD-FILE [--time-stamp URL] FILE|FOLDER..."
[ $# -ge 4 ] || { echo "$usage" >&2; exit 2; }
description=$1 pkcs12=$2 password=$3 url=
shift 3
if [ "$1" = --time-stamp ]; then
  [ $# -ge 3 ] || { echo "$usage" >&2; exit 2; }
  url=$2
  shift 2
fi

sign() {
  rm -f "$1.signed"
  osslsigncode sign -pkcs12 "$pkcs12" -readpass "$password" -h sha256 -n "$description" \
    ${url:+-ts "$url"} -in "$1" -out "$1.signed" >/dev/null
  mv "$1.signed" "$1"
}
for file in "$@"; do
  if [ -d "$file" ]; then
    find "$file" -type f \( -iname '*.exe' -o -iname '*.dll' \) | LC_ALL=C sort | while read -r each; do
      sign "$each"
    done
  else
    sign "$file"
  fi
done
