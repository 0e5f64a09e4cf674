#!/bin/sh
# Ends the gpg-agent of each gpg home named that exists, before its folder is removed: the agent
# that a throwaway key started outlives the test or run that made it.
# usage: end-gpg-agents.sh GNUPGHOME...
for home in "$@"; do
  [ ! -d "$home" ] || GNUPGHOME=$home gpgconf --kill all 2>/dev/null || true
done
