#!/usr/bin/env bash
# The Windows Installer package's tables, read back with msiinfo: its properties, its two custom
# actions (deferred, not impersonated, the program's own switches) where they stand in the
# sequence, the upgrade table, the mark's registry root, and its 64-bit component.
#   check-msi-tables.sh PACKAGE.msi
set -euo pipefail
msi=$1
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
table() { msiinfo export "$msi" "$1" | tr -d '\r' | tail -n +4; }
property() { table Property | awk -F'\t' -v name="$1" '$1 == name { print $2 }'; }
sequence() { table InstallExecuteSequence | awk -F'\t' -v name="$1" '$1 == name { print $3 }'; }

[ "$(property ALLUSERS)" = 1 ] || fail "not per machine (ALLUSERS $(property ALLUSERS))"
[ "$(property UpgradeCode | tr a-f A-F)" = "{8D1B4D61-7A4C-4E22-9A43-2C4B0C7D5F11}" ] || fail "UpgradeCode $(property UpgradeCode)"
[[ "$(property ProductVersion)" =~ ^[0-9]+\.[0-9]+\.0$ ]] || fail "ProductVersion $(property ProductVersion)"
[[ "$(property ProductCode)" =~ ^\{[0-9A-F-]{36}\}$ ]] || fail "ProductCode $(property ProductCode)"
[ "$(property ARPNOMODIFY)" = 1 ] || fail "Settings would offer to modify it"
[ -z "$(property ARPSYSTEMCOMPONENT)" ] || fail "its Settings entry is hidden"

# 3090: an executable from the package's own file (18), deferred (1024), not impersonated (2048).
while IFS='|' read -r action argument condition; do
    row=$(table CustomAction | awk -F'\t' -v name="$action" '$1 == name')
    [ "$(echo "$row" | cut -f2)" = 3090 ] || fail "$action: type $(echo "$row" | cut -f2), not deferred and not impersonated"
    [ "$(echo "$row" | cut -f3)" = ZelVanorExe ] || fail "$action: not the installed copy"
    [ "$(echo "$row" | cut -f4)" = "$argument" ] || fail "$action: $(echo "$row" | cut -f4)"
    [ "$(table InstallExecuteSequence | awk -F'\t' -v name="$action" '$1 == name { print $2 }')" = "$condition" ] ||
        fail "$action: its condition"
done <<'ACTIONS'
RegisterZelVanor|/install|NOT REMOVE="ALL" AND NOT ZELVANORLOG
RegisterZelVanorLogged|/install /log "[ZELVANORLOG]"|NOT REMOVE="ALL" AND ZELVANORLOG
UnregisterZelVanor|/uninstall|REMOVE="ALL" AND NOT ZELVANORLOG
UnregisterZelVanorLogged|/uninstall /log "[ZELVANORLOG]"|REMOVE="ALL" AND ZELVANORLOG
ACTIONS
before() { [ "$(sequence "$1")" -lt "$(sequence "$2")" ] || fail "$1 ($(sequence "$1")) is not before $2 ($(sequence "$2"))"; }
# Where msiexec keeps a log, the program's lines go beside it unless ZELVANORLOG names a file.
[ "$(table CustomAction | awk -F'\t' '$1 == "LogBesideMsiexecs" { print $2 "|" $3 "|" $4 }')" = \
    '51|ZELVANORLOG|[MsiLogFileLocation].zelvanor.txt' ] || fail "no log beside msiexec's"
before LogBesideMsiexecs InstallInitialize
before InstallValidate RemoveExistingProducts
before RemoveExistingProducts InstallInitialize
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

# An older version is found to be upgraded, a newer one to refuse the downgrade.
upgrade=$(table Upgrade)
echo "$upgrade" | awk -F'\t' '$3 != "" && $7 == "WIX_UPGRADE_DETECTED"' | grep -q . || fail "no upgrade of an older version"
echo "$upgrade" | awk -F'\t' '$2 != "" && $7 == "WIX_DOWNGRADE_DETECTED"' | grep -q . || fail "no downgrade detected"

# The mark under HKEY_LOCAL_MACHINE (root 2), never the per-user-or-machine root wixl miswrites.
[ "$(table Registry | awk -F'\t' '$3 == "Software\\ZelVanor" && $4 == "WindowsInstaller" { print $2 }')" = 2 ] ||
    fail "the mark is not under HKEY_LOCAL_MACHINE"
[ "$(table File | awk -F'\t' '$1 == "ZelVanorExe" { print $3 }')" = zelvanor.exe ] || fail "no zelvanor.exe"
[ "$(table Component | awk -F'\t' '$1 == "Program" { print $3 }')" = WindowsFolder ] || fail "the copy is not in the Windows folder"
if msiinfo suminfo "$msi" | grep -q '^Template: x64'; then
    [ $(( $(table Component | awk -F'\t' '$1 == "Program" { print $4 }') & 256 )) = 256 ] || fail "a 32-bit component in the 64-bit package"
fi

[ "$failures" -eq 0 ] && echo "Windows Installer package: every table as it must be"
exit "$failures"
