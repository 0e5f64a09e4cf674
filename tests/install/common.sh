# Shared by the install checks: arguments, a scratch directory, and failure reporting.
[ $# -eq 2 ] || { echo "usage: $0 BUILD_DIR SOURCE_DIR" >&2; exit 2; }
build=$(cd "$1" && pwd)
src=$(cd "$2" && pwd)
here=$(dirname "$0")

version=$(sed -n 's/^project(euklid VERSION \([0-9][0-9.]*\).*/\1/p' "$src/CMakeLists.txt")
[ -n "$version" ] || { echo "no version in $src/CMakeLists.txt" >&2; exit 2; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# The expected list, without comments, sorted the way `sort` sorts here.
expected_files() {
    sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$here/expected-files.txt" | LC_ALL=C sort
}

finish() {
    if [ "$failures" -ne 0 ]; then
        echo "$failures check(s) failed" >&2
        exit 1
    fi
    echo "all checks passed"
}
