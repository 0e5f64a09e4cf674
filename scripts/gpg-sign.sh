# shellcheck shell=sh
# Shared by the scripts that sign with the publisher's OpenPGP key: EUKLID_GPG_KEY names it in
# gpg's keyring (GNUPGHOME, if set), and EUKLID_GPG_PASSWORD_FILE, if set, holds its passphrase,
# which is read from there and never passed on a command line.

# gpg_sign ARGUMENT...: gpg signing with that key, without asking anyone.
gpg_sign() {
  if [ -n "${EUKLID_GPG_PASSWORD_FILE:-}" ]; then
    set -- --pinentry-mode loopback --passphrase-file "$EUKLID_GPG_PASSWORD_FILE" "$@"
  fi
  gpg --batch --yes --quiet --local-user "$EUKLID_GPG_KEY" "$@"
}
