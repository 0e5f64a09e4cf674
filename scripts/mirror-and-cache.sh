# shellcheck shell=sh
# Shared by the scripts that fetch from the machine's own Debian mirror and keep what they make:
# the folder they keep it in, and that mirror.

# shellcheck disable=SC2034 # the scripts' own
cache=${EUKLID_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/euklid}
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")

# mirror_of SUITE: the mirror the machine's apt takes SUITE's packages from; empty for none.
mirror_of() {
  # shellcheck disable=SC2016 # apt's own fields, not the shell's
  apt-get indextargets --format '$(REPO_URI) $(RELEASE)' 'Created-By: Packages' \
    | awk -v s="$1" '$2 == s { print $1; exit }'
}

# machine_mirror: the mirror of the machine's own release, in $mirror; without one the script
# ends, saying so.
machine_mirror() {
  mirror=$(mirror_of "$codename")
  [ -n "$mirror" ] || { echo "${0##*/}: no apt mirror serves $codename" >&2; exit 1; }
}
