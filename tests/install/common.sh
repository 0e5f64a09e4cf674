# shellcheck shell=sh
# Shared by the install checks: arguments, a scratch directory, and failure reporting.
# The build hands them the desktop id, the version and the icon's sizes as it has them.
# shellcheck disable=SC2034 # what it sets is the checks' own
[ $# -ge 5 ] || { echo "usage: $0 BUILD_DIR SOURCE_DIR APP_ID VERSION ICON_SIZE..." >&2; exit 2; }
build=$(cd "$1" && pwd)
src=$(cd "$2" && pwd)
here=$(dirname "$0")
app=$3
version=$4
shift 4
icon_sizes=$*

# The home page the build was given, if any (EUKLID_HOMEPAGE).
homepage=${EUKLID_HOMEPAGE:-}

# Whoever packages the program signs it; these checks are that packager.
DEBFULLNAME="euklid install test"
DEBEMAIL=install-test@euklid.test
export DEBFULLNAME DEBEMAIL

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# The expected list, without comments, a line with SIZE once for each icon size, sorted the way
# `sort` sorts here.
expected_files() {
    awk -v app="$app" -v sizes="$icon_sizes" '
        { sub(/#.*/, ""); gsub(/APP_ID/, app) }
        /^[[:space:]]*$/ { next }
        /SIZE/ { n = split(sizes, size, " "); for (i = 1; i <= n; i++) { line = $0; gsub(/SIZE/, size[i], line); print line }; next }
        { print }' "$here/expected-files.txt" | LC_ALL=C sort
}

# Addresses in the text files under a folder, compressed ones too, that are neither the
# packager's, nor the home page the build was given, nor one of the few real ones a package names:
# the project has no address of its own, so any other is made up.
made_up_addresses() {
    find "$1" -type f -exec sh -c 'case $1 in *.gz) gzip -dc "$1" ;; *) ! grep -Iq . "$1" || cat "$1" ;; esac' sh {} \; \
        | grep -aoE '[[:alnum:]._%+-]+@[[:alnum:].-]+|https?://[^ <>")]+' \
        | grep -vxF -e "$DEBEMAIL" -e "${homepage:-$DEBEMAIL}" \
                    -e 'https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
                    -e 'https://www.gnu.org/licenses/' -e 'http://www.w3.org/2000/svg' || true
}

# validator_issues: the lines of an AppStream validator's report that name an issue. A missing
# home page is one only when the build was given one.
no_homepage='^ *W: [^ ]+: url-homepage-missing$'
validator_issues() {
    if [ -n "$homepage" ]; then
        grep -E '^ *[EWIP]:'
    else
        grep -E '^ *[EWIP]:' | grep -vE "$no_homepage"
    fi
}

# validate COMMAND ARGUMENT...: appstreamcli COMMAND, which must report no issue and succeed, or fail
# for the missing home page alone.
validate() {
    status=0
    out=$(appstreamcli "$@" 2>&1) || status=$?
    if printf '%s\n' "$out" | validator_issues >&2; then
        fail "appstreamcli $1 reported issues"
    elif [ "$status" -ne 0 ] && ! printf '%s\n' "$out" | grep -qE "$no_homepage"; then
        fail "appstreamcli $1 failed: $out"
    fi
}

finish() {
    if [ "$failures" -ne 0 ]; then
        echo "$failures check(s) failed" >&2
        exit 1
    fi
    echo "all checks passed"
}
