#!/bin/sh
# Makes, in FOLDER, keys that stand in for a publisher's, for the tests and CI: a certification
# authority (ca.pem) and the code-signing certificate it issued, as the PKCS#12 file signer.p12
# with its password in password; a time-stamping authority's certificate and key (tsa.pem,
# tsa.key) issued by the same authority; and an OpenPGP signing key in the gpg home FOLDER/gnupg,
# its passphrase in password too. It prints the variables that name them to a release, and the
# authority as EUKLID_SIGN_CA, for eval.
# usage: throwaway-keys.sh FOLDER
set -eu
[ $# -eq 1 ] || { echo "usage: throwaway-keys.sh FOLDER" >&2; exit 2; }
mkdir -p "$1"
keys=$(cd "$1" && pwd)
cd "$keys"
umask 077
openssl rand -hex 16 >password

# issue NAME SUBJECT EXTENSIONS: NAME.key and NAME.pem, a certificate the authority issued.
issue() {
  openssl req -new -newkey rsa:3072 -nodes -keyout "$1.key" -subj "$2" -out "$1.csr" 2>/dev/null
  printf '%s\n' "$3" >"$1.ext"
  openssl x509 -req -in "$1.csr" -CA ca.pem -CAkey ca.key -CAcreateserial -days 30 -sha256 \
    -extfile "$1.ext" -out "$1.pem" 2>/dev/null
  rm "$1.csr" "$1.ext"
}
openssl req -x509 -newkey rsa:3072 -nodes -keyout ca.key -subj "/CN=euklid test authority" -days 30 \
  -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign -out ca.pem 2>/dev/null
issue signer "/CN=euklid test publisher" \
  "$(printf 'basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=codeSigning')"
issue tsa "/CN=euklid test time-stamping" \
  "$(printf 'basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=critical,timeStamping')"
openssl pkcs12 -export -inkey signer.key -in signer.pem -certfile ca.pem -passout file:password -out signer.p12
rm signer.key

mkdir -m 700 gnupg
GNUPGHOME=$keys/gnupg gpg --batch --quiet --pinentry-mode loopback --passphrase-file password \
  --quick-generate-key "euklid test archive <archive@euklid.test>" ed25519 sign never 2>/dev/null
fingerprint=$(GNUPGHOME=$keys/gnupg gpg --batch --with-colons --list-secret-keys 2>/dev/null | awk -F: '$1 == "fpr" { print $10; exit }')
echo "export EUKLID_SIGN_PKCS12='$keys/signer.p12' EUKLID_SIGN_PASSWORD_FILE='$keys/password' EUKLID_SIGN_CA='$keys/ca.pem'"
echo "export GNUPGHOME='$keys/gnupg' EUKLID_GPG_KEY='$fingerprint' EUKLID_GPG_PASSWORD_FILE='$keys/password'"
