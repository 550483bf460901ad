#!/usr/bin/env bash
# The Windows Installer package of one build: OUT.msi from the program, with wixl, then msibuild for
# what wixl cannot write. Its product code and its upgrade code on standard output.
#   make-msi.sh OUT.msi VERSION PROGRAM x64|x86 [EPOCH]
# VERSION is the program's major.minor.patch; EPOCH (seconds) defaults to the commit's time.
# ZV_PACKAGE_URL and ZV_HELP_URL, where set, are the Settings entry's links (its "about" and its
# help); ZV_MSI_SOURCE names another .wxs than res/msi/zelvanor.wxs.
#
# Two runs give the same bytes: every code is derived from the upgrade code, every date is EPOCH's.
# - the product code: one for each version and architecture;
# - the components': one pair for each architecture, for ever (the two builds are two products, one
#   replacing the other, never side by side);
# - the package code: from the whole database, made once with a placeholder code, so that two
#   packages that differ in any byte have different codes.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=$1 version=$2 program=$3 arch=$4
epoch=${5:-$(git -C "$here" log -1 --format=%ct 2>/dev/null || echo 1700000000)}
source_wxs=${ZV_MSI_SOURCE:-$here/res/msi/zelvanor.wxs}
[[ "$version" =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || { echo "make-msi.sh: VERSION is major.minor.patch, not $version" >&2; exit 2; }
# Fixed for ever: Windows Installer knows every version of ZelVanor by it.
upgrade_code=8d1b4d61-7a4c-4e22-9a43-2c4b0c7d5f11
# Windows Installer's platform names (the summary's Template): Intel for 32-bit x86.
case "$arch" in x64) win64=yes platform=x64 ;; x86) win64=no platform=Intel ;;
    *) echo "make-msi.sh: x64 or x86" >&2; exit 2 ;; esac
work=$(mktemp -d "${TMPDIR:-/tmp}/zv-msi.XXXXXX")
trap 'rm -rf "$work"' EXIT
code() { python3 -c 'import sys, uuid; print("{%s}" % str(uuid.uuid5(uuid.UUID(sys.argv[1]), sys.argv[2])).upper())' \
    "$upgrade_code" "$1"; }
product=$(code "ZelVanor $version $arch")
# wixl takes its sources relative to the folder it runs in.
cp "$program" "$work/zelvanor.exe"
cp "$here/res/zelvanor.ico" "$work/zelvanor.ico"
touch -d "@$epoch" "$work/zelvanor.exe" "$work/zelvanor.ico"
# A frozen clock (no "@"): a run that crosses a second writes the same times.
when="$(date -u -d "@$epoch" '+%Y-%m-%d %H:%M:%S')"
frozen() { TZ=UTC faketime -f "$when" "$@"; }
(cd "$work" && frozen wixl -a "$arch" -D Version="$version" -D ProductCode="$product" \
    -D UpgradeCode="$upgrade_code" -D Program=zelvanor.exe -D Icon=zelvanor.ico -D Win64="$win64" \
    -D ProgramComponent="$(code "component Program $arch")" -D MarkComponent="$(code "component Mark $arch")" \
    -o package.msi "$source_wxs" 2>&1 | grep -v '^$' >&2 || true)
msi="$work/package.msi"
[ -s "$msi" ] || { echo "make-msi.sh: wixl made no package" >&2; exit 1; }

# Tables wixl cannot write, as msiexec's own import format: tab-separated, the column names, their
# types and the table's keys first.
table() {
    local name=$1; shift
    printf '%s\r\n' "$@" > "$work/$name.idt"
    frozen msibuild "$msi" -i "$work/$name.idt"
}
sql() { frozen msibuild "$msi" -q "$1"; }
tab=$'\t'
# Strings in Western European (1252), as the French texts are written: never the machine's own.
table _ForceCodepage "" "" "1252${tab}_ForceCodepage"
# Any earlier version is upgraded, and the same version's other build too (one ZelVanor per PC):
# the upper bound is inclusive (513: migrate features, maximum inclusive). A later one is a
# downgrade, refused by the launch condition MajorUpgrade wrote.
table Upgrade "UpgradeCode${tab}VersionMin${tab}VersionMax${tab}Language${tab}Attributes${tab}Remove${tab}ActionProperty" \
    "s38${tab}S20${tab}S20${tab}S255${tab}i4${tab}S255${tab}s72" \
    "Upgrade${tab}UpgradeCode${tab}VersionMin${tab}VersionMax${tab}Language${tab}Attributes" \
    "{${upgrade_code^^}}${tab}${tab}$version${tab}${tab}513${tab}${tab}WIX_UPGRADE_DETECTED" \
    "{${upgrade_code^^}}${tab}$version${tab}${tab}${tab}2${tab}${tab}WIX_DOWNGRADE_DETECTED"
# NEWERCOPY: a zelvanor.exe in the Windows folder whose version is above this build's (its fourth
# field is always 0), whoever put it there.
table DrLocator "Signature_${tab}Parent${tab}Path${tab}Depth" "s72${tab}S72${tab}S255${tab}I2" \
    "DrLocator${tab}Signature_${tab}Parent${tab}Path" "NewerCopy${tab}${tab}[WindowsFolder]${tab}0"
sql "INSERT INTO Signature (Signature, FileName, MinVersion) VALUES ('NewerCopy', 'zelvanor.exe', '$version.1')"
sql "INSERT INTO AppSearch (Property, Signature_) VALUES ('NEWERCOPY', 'NewerCopy')"
for sequence in InstallExecuteSequence InstallUISequence; do
    sql "INSERT INTO $sequence (Action, Sequence) VALUES ('AppSearch', 50)"
done
# The program is a versioned file: Windows Installer's file rules then never put it over a newer one.
sql "UPDATE File SET Version='$version.0' WHERE File='ZelVanorExe'"
sql "DELETE FROM MsiFileHash WHERE File_='ZelVanorExe'"
# The program's steps run the package's own binary copy of it (2), deferred (1024), not impersonated
# (2048); the removal's exit code is logged and ignored (64).
for action in RegisterZelVanor RegisterZelVanorLogged; do
    sql "UPDATE CustomAction SET Type=3074, Source='ZelVanorProgram' WHERE Action='$action'"
done
for action in UnregisterZelVanor UnregisterZelVanorLogged; do
    sql "UPDATE CustomAction SET Type=3138, Source='ZelVanorProgram' WHERE Action='$action'"
done
for property in ARPURLINFOABOUT:${ZV_PACKAGE_URL:-} ARPHELPLINK:${ZV_HELP_URL:-${ZV_PACKAGE_URL:-}}; do
    [[ "${property#*:}" != *"'"* ]] || { echo "make-msi.sh: a link with a quote: ${property#*:}" >&2; exit 2; }
    [ -z "${property#*:}" ] || sql "INSERT INTO Property (Property, Value) VALUES ('${property%%:*}', '${property#*:}')"
done

# The package code last, from everything else.
frozen msibuild "$msi" -s ZelVanor ZelVanor "$platform;1036" "{00000000-0000-0000-0000-000000000000}"
package=$(code "package $(sha256sum "$msi" | cut -d' ' -f1)")
frozen msibuild "$msi" -s ZelVanor ZelVanor "$platform;1036" "$package"
mv "$msi" "$out"
echo "$product {${upgrade_code^^}}"
