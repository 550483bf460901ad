#!/usr/bin/env bash
# The Windows Installer package's tables, read back with msiinfo: its properties, its custom
# actions (the package's own binary copy of the program, deferred, not impersonated, the program's
# own switches, the removal's code ignored, none during an upgrade) where they stand in the
# sequence, the upgrade table, the search for a newer copy and its refusal's message within its
# column, the file's version, the code page, the mark's registry root, and its platform with its
# components' bitness.
#   check-msi-tables.sh PACKAGE.msi PROGRAM
set -euo pipefail
msi=$1 program=$2
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
table() { msiinfo export "$msi" "$1" | tr -d '\r' | tail -n +4; }
property() { table Property | awk -F'\t' -v name="$1" '$1 == name { print $2 }'; }
sequence() { table InstallExecuteSequence | awk -F'\t' -v name="$1" '$1 == name { print $3 }'; }

[ "$(property ALLUSERS)" = 1 ] || fail "not per machine (ALLUSERS $(property ALLUSERS))"
[ "$(property UpgradeCode | tr a-f A-F)" = "{8D1B4D61-7A4C-4E22-9A43-2C4B0C7D5F11}" ] || fail "UpgradeCode $(property UpgradeCode)"
version=$(property ProductVersion)
[[ "$version" =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "ProductVersion $version, not major.minor.patch"
[[ "$(property ProductCode)" =~ ^\{[0-9A-F-]{36}\}$ ]] || fail "ProductCode $(property ProductCode)"
[ "$(property ARPNOMODIFY)" = 1 ] || fail "Settings would offer to modify it"
[ -z "$(property ARPSYSTEMCOMPONENT)" ] || fail "its Settings entry is hidden"

# 3074: an executable in the package's Binary table (2), deferred (1024), not impersonated (2048);
# 3138 the same whose exit code is ignored (64): a removal is never blocked by the program's state.
while IFS='|' read -r action type argument condition; do
    row=$(table CustomAction | awk -F'\t' -v name="$action" '$1 == name')
    [ "$(echo "$row" | cut -f2)" = "$type" ] || fail "$action: type $(echo "$row" | cut -f2), not $type"
    [ "$(echo "$row" | cut -f3)" = ZelVanorProgram ] || fail "$action: not the package's own copy of the program"
    [ "$(echo "$row" | cut -f4)" = "$argument" ] || fail "$action: $(echo "$row" | cut -f4)"
    [ "$(table InstallExecuteSequence | awk -F'\t' -v name="$action" '$1 == name { print $2 }')" = "$condition" ] ||
        fail "$action: its condition"
done <<'ACTIONS'
RegisterZelVanor|3074|/install|NOT REMOVE="ALL" AND NOT ZELVANORLOG
RegisterZelVanorLogged|3074|/install /log "[ZELVANORLOG]"|NOT REMOVE="ALL" AND ZELVANORLOG
UnregisterZelVanor|3138|/uninstall|REMOVE="ALL" AND NOT UPGRADINGPRODUCTCODE AND NOT ZELVANORLOG
UnregisterZelVanorLogged|3138|/uninstall /log "[ZELVANORLOG]"|REMOVE="ALL" AND NOT UPGRADINGPRODUCTCODE AND ZELVANORLOG
ACTIONS
# That copy is the program, byte for byte.
binary=$(mktemp)
trap 'rm -f "$binary"' EXIT
msiinfo extract "$msi" Binary.ZelVanorProgram > "$binary"
cmp -s "$binary" "$program" || fail "the package's binary is not the program"
before() { [ "$(sequence "$1")" -lt "$(sequence "$2")" ] || fail "$1 ($(sequence "$1")) is not before $2 ($(sequence "$2"))"; }
# Where msiexec keeps a log, the program's lines go beside it unless ZELVANORLOG names a file.
[ "$(table CustomAction | awk -F'\t' '$1 == "LogBesideMsiexecs" { print $2 "|" $3 "|" $4 }')" = \
    '51|ZELVANORLOG|[MsiLogFileLocation].zelvanor.txt' ] || fail "no log beside msiexec's"
before LogBesideMsiexecs InstallInitialize
# The earlier version goes inside this one's transaction, so that a failure puts it back.
before InstallInitialize RemoveExistingProducts
before RemoveExistingProducts InstallFiles
[ "$(table CustomAction | awk -F'\t' '$1 == "SetInstallLocation" { print $2 "|" $3 "|" $4 }')" = \
    '51|ARPINSTALLLOCATION|[WindowsFolder]' ] || fail "no install location for Settings"
before CostFinalize SetInstallLocation
before SetInstallLocation RegisterProduct
for removal in UnregisterZelVanor UnregisterZelVanorLogged; do
    before InstallInitialize $removal
    before $removal RemoveRegistryValues
    before $removal RemoveFiles
done
for registration in RegisterZelVanor RegisterZelVanorLogged; do
    before InstallFiles $registration
    before WriteRegistryValues $registration
    before $registration InstallFinalize
done

# An older version and the same version's other build are upgraded (the maximum inclusive, 512),
# a newer one is detected to refuse the downgrade; a newer copy that the program installed itself
# (a version above this one in the Windows folder) is refused too.
upgrade=$(table Upgrade)
echo "$upgrade" | awk -F'\t' -v v="$version" '$2 == "" && $3 == v && (int($5 / 512) % 2) && !(int($5 / 2) % 2) && $7 == "WIX_UPGRADE_DETECTED"' |
    grep -q . || fail "no upgrade of an older version and of the same version's other build"
echo "$upgrade" | awk -F'\t' -v v="$version" '$2 == v && $3 == "" && !(int($5 / 256) % 2) && (int($5 / 2) % 2) && $7 == "WIX_DOWNGRADE_DETECTED"' |
    grep -q . || fail "no downgrade detected"
[ "$(table AppSearch | awk -F'\t' '$1 == "NEWERCOPY" { print $2 }')" = NewerCopy ] || fail "no search for a newer copy"
[ "$(table DrLocator | awk -F'\t' '$1 == "NewerCopy" { print $3 "|" $4 }')" = '[WindowsFolder]|0' ] ||
    fail "the newer copy is not looked for in the Windows folder"
[ "$(table Signature | awk -F'\t' '$1 == "NewerCopy" { print $2 "|" $3 }')" = "zelvanor.exe|$version.1" ] ||
    fail "the newer copy's version"
table LaunchCondition | grep -q $'^Installed OR NOT NEWERCOPY\t' || fail "a newer copy is not refused"
# Each refusal's message, French and English in one, within the width its column declares (the
# export's second line: l255), which Windows Installer's validation holds a package to.
width=$(msiinfo export "$msi" LaunchCondition | tr -d '\r' | sed -n 2p | cut -f2 | tr -dc 0-9)
while IFS=$'\t' read -r condition message; do
    length=$(printf '%s' "$message" | python3 -c 'import sys; print(len(sys.stdin.read()))')
    [ "$length" -le "$width" ] || fail "$condition: a message of $length characters in a column of $width"
done < <(table LaunchCondition)
before AppSearch LaunchConditions
[ "$(table File | awk -F'\t' '$1 == "ZelVanorExe" { print $5 }')" = "$version.0" ] || fail "the file's version"
[ -z "$(table MsiFileHash)" ] || fail "a hash for a versioned file"
# Western European strings for real: the database's code page.
[ "$(msiinfo export "$msi" _ForceCodepage | tr -d '\r' | sed -n 3p | cut -f1)" = 1252 ] || fail "code page not 1252"

# The mark under HKEY_LOCAL_MACHINE (root 2), never the per-user-or-machine root wixl miswrites.
[ "$(table Registry | awk -F'\t' '$3 == "Software\\ZelVanor" && $4 == "WindowsInstaller" { print $2 }')" = 2 ] ||
    fail "the mark is not under HKEY_LOCAL_MACHINE"
[ "$(table File | awk -F'\t' '$1 == "ZelVanorExe" { print $3 }')" = zelvanor.exe ] || fail "no zelvanor.exe"
[ "$(table Component | awk -F'\t' '$1 == "Program" { print $3 }')" = WindowsFolder ] || fail "the copy is not in the Windows folder"
# Windows Installer's platforms: x64 with 64-bit components, Intel (never "x86") with 32-bit ones.
template=$(msiinfo suminfo "$msi" | sed -n 's/^Template: //p')
case "$template" in
    "x64;1036") bits=256 ;;
    "Intel;1036") bits=0 ;;
    *) fail "Template $template"; bits=none ;;
esac
for component in Program Mark; do
    [ "$(( $(table Component | awk -F'\t' -v c=$component '$1 == c { print $4 }') & 256 ))" = "$bits" ] ||
        fail "$component: not as the platform $template wants"
done

[ "$failures" -eq 0 ] && echo "Windows Installer package: every table as it must be"
exit "$failures"
