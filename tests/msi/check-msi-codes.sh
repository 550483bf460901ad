#!/usr/bin/env bash
# The identities of the Windows Installer packages, as make-msi.sh derives them: a package code for
# every different database (the x64 and x86 packages, each from two .wxs files that differ: four
# codes), the same bytes for the same inputs, a product code for each version and architecture, and
# component codes of each architecture's own that stay from one version to the next.
#   check-msi-codes.sh PROGRAM VERSION
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
program=$1 version=$2
later=${version%%.*}.$(( $(echo "$version" | cut -d. -f2) + 1 )).$(echo "$version" | cut -d. -f3)
work=$(mktemp -d "${TMPDIR:-/tmp}/zv-msi-codes.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
build_package() { "$here/tools/make-msi.sh" "$work/$1.msi" "$2" "$program" "$3" 1700000000 >/dev/null; }
package_code() { msiinfo suminfo "$work/$1.msi" | sed -n 's/^Revision number (UUID): //p'; }
property() { msiinfo export "$work/$1.msi" Property | tr -d '\r' | awk -F'\t' -v n="$2" '$1 == n { print $2 }'; }
component() { msiinfo export "$work/$1.msi" Component | tr -d '\r' | awk -F'\t' -v c="$2" '$1 == c { print $2 }'; }

# Another .wxs: the same package with one more property, as a fix of the source would give.
sed 's|<Property Id="ARPNOMODIFY" Value="1"/>|&<Property Id="ZVCHANGED" Value="1"/>|' \
    "$here/res/msi/zelvanor.wxs" > "$work/changed.wxs"
grep -q ZVCHANGED "$work/changed.wxs" || fail "the changed .wxs is not changed"
for arch in x64 x86; do
    build_package "$arch" "$version" "$arch"
    build_package "$arch-again" "$version" "$arch"
    ZV_MSI_SOURCE="$work/changed.wxs" build_package "$arch-changed" "$version" "$arch"
    build_package "$arch-later" "$later" "$arch"
    cmp -s "$work/$arch.msi" "$work/$arch-again.msi" || fail "$arch: two runs gave different bytes"
    [ "$(property "$arch" ProductCode)" = "$(property "$arch-changed" ProductCode)" ] ||
        fail "$arch: a change of the source changed the product code of the same version"
    [ "$(property "$arch" ProductCode)" != "$(property "$arch-later" ProductCode)" ] ||
        fail "$arch: the same product code for $version and $later"
    for c in Program Mark; do
        [ "$(component "$arch" $c)" = "$(component "$arch-later" $c)" ] || fail "$arch: $c's code changed with the version"
    done
done
codes=$(for p in x64 x86 x64-changed x86-changed; do package_code "$p"; done)
echo "package codes:"; echo "$codes" | sed 's/^/  /'
[ "$(echo "$codes" | grep -c '^{[0-9A-F-]\{36\}}$')" = 4 ] || fail "not four package codes"
[ "$(echo "$codes" | sort -u | wc -l)" = 4 ] || fail "two different packages share a package code"
[ "$(property x64 ProductCode)" != "$(property x86 ProductCode)" ] || fail "x64 and x86 share a product code"
[ "$(property x64 UpgradeCode)" = "$(property x86 UpgradeCode)" ] || fail "x64 and x86 do not share the upgrade code"
for c in Program Mark; do
    [ "$(component x64 $c)" != "$(component x86 $c)" ] || fail "x64 and x86 share $c's component code"
done

[ "$failures" -eq 0 ] && echo "Windows Installer packages: every code as it must be"
exit "$failures"
