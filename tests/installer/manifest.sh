#!/bin/sh
# The program file's manifest, as Windows reads it from resource 1 of type 24 as it starts the
# program: written for Windows 10 and 11, run with the rights of whoever starts it, with the
# common controls of version 6, and no DPI awareness, which Qt sets itself.
# usage: manifest.sh <euklid.exe>
set -eu
fail() { echo "manifest: $*" >&2; exit 1; }
manifest=$(wrestool -x --raw --type=24 --name=1 "$1") || fail "wrestool cannot read $1"
[ -n "$manifest" ] || fail "$1 has no manifest"
has() { printf '%s\n' "$manifest" | tr -s ' \n' '  ' | grep -qiE "$1"; }
has '<supportedOS Id="\{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a\}"/>' || fail "Windows 10 and 11 are not among the supported systems"
has '<requestedExecutionLevel level="asInvoker"' || fail "it does not run as invoked"
has '<assemblyIdentity type="win32" name="Microsoft.Windows.Common-Controls" version="6\.0\.0\.0"' \
    || fail "it does not ask for the common controls of version 6"
! has 'dpiAware' || fail "it declares a DPI awareness, which makes Qt's own fail"
printf '%s\n' "$manifest" | xmllint --noout - || fail "the manifest is not well-formed XML"
echo "manifest: Windows 10 and 11, asInvoker, common controls 6, no DPI setting"
