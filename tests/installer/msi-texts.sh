#!/bin/sh
# The MSI's texts and codes as Windows' installer reads them: Slovak and intact, which they are only
# in the database's declared Central European code page; Slovak as the package's language; the
# UpgradeCode of every version, and a ProductCode of each version's own.
# usage: msi-texts.sh <MSI> <newer MSI> <euklid.wxs> <desktop file>
set -eu
msi=$1
newer=$2
wxs=$3
desktop_file=$4
fail() { echo "msi-texts: $*" >&2; exit 1; }
property() { msiinfo export "$1" Property | tr -d '\r' | sed -n "s/^$2\t//p"; }
summary() { msiinfo suminfo "$1" | sed -n "s/^$2: //p"; }

name=$(property "$msi" ProductName)
# The texts the source gives, as the MSI should hold them.
refusal=$(sed -n 's/.*DowngradeErrorMessage="\([^"]*\)".*/\1/p' "$wxs" | sed "s/\$(var.Name)/$name/")
description=$(sed -n 's/^Comment=//p' "$desktop_file" | head -n 1)
[ -n "$refusal" ] || fail "no refusal of an older version in $wxs"
[ -n "$description" ] || fail "no Comment in $desktop_file"

seen=$(msiinfo export "$msi" LaunchCondition | tr -d '\r' | sed -n 's/^NOT WIX_DOWNGRADE_DETECTED\t//p')
[ "$seen" = "$refusal" ] || fail "the refusal of an older version reads '$seen', not '$refusal'"
seen=$(summary "$msi" Comments)
[ "$seen" = "$description" ] || fail "the package's comments read '$seen', not '$description'"
seen=$(summary "$msi" Template)
[ "$seen" = "x64;1051" ] || fail "the package is for '$seen', not 64-bit Windows in Slovak (x64;1051)"

[ "$(property "$msi" UpgradeCode)" = "$(property "$newer" UpgradeCode)" ] \
    || fail "the two versions have different UpgradeCodes: Windows would not upgrade one by the other"
[ "$(property "$msi" ProductCode)" != "$(property "$newer" ProductCode)" ] \
    || fail "the two versions have the same ProductCode"
[ "$(summary "$msi" 'Revision number (UUID)')" != "$(summary "$newer" 'Revision number (UUID)')" ] \
    || fail "the two versions have the same package code"
echo "msi-texts: Slovak texts intact in code page 1250, one UpgradeCode, a ProductCode per version"
