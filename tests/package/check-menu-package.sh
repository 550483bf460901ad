#!/usr/bin/env bash
# Windows 11's menu package as the build made it: its manifest's rules, its block map against its
# own bytes, its signature, and its full name by the publisher-id rule; and packages that break
# each of them refused.
#   check-menu-package.sh PACKAGE_FOLDER   (ZelVanor.msix, full-name.txt, certificate.pem)
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
tool="$here/tools/menu_package.py"
folder=$1
package="$folder/ZelVanor.msix"
work=$(mktemp -d "${TMPDIR:-/tmp}/zv-package-check.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

python3 "$tool" check "$package" || fail "the built package breaks a rule"
osslsigncode verify -CAfile "$folder/certificate.pem" -in "$package" >/dev/null 2>&1 ||
    fail "its signature does not verify"

# The package's parts against the format's published schemas (tests/package/schemas), the manifest
# without its desktop10 elements, which those schemas do not know.
python3 - "$package" "$work" <<'PY'
import re, sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as package:
    manifest = package.read("AppxManifest.xml").decode("utf-8")
    open(sys.argv[2] + "/AppxBlockMap.xml", "wb").write(package.read("AppxBlockMap.xml"))
    open(sys.argv[2] + "/content-types.xml", "wb").write(package.read("[Content_Types].xml"))
manifest = re.sub(r"<desktop10:ItemType.*?</desktop10:ItemType>", "", manifest, flags=re.S)
manifest = re.sub(r'\s*xmlns:desktop10="[^"]*"', "", manifest).replace(" desktop10 ", " ")
open(sys.argv[2] + "/schema-manifest.xml", "w", encoding="utf-8").write(manifest)
PY
schemas="$here/tests/package/schemas"
xmllint --noout --schema "$schemas/all-manifest.xsd" "$work/schema-manifest.xml" 2>"$work/xmllint.txt" ||
    fail "the manifest breaks the published schema: $(cat "$work/xmllint.txt")"
xmllint --noout --schema "$schemas/AppxPackaging/BlockMap/BlockMapSchema.xsd" "$work/AppxBlockMap.xml" 2>/dev/null ||
    fail "the block map breaks the published schema"
xmllint --noout --schema "$schemas/AppxPackaging/ContentTypes/opc-contentTypes.xsd" "$work/content-types.xml" \
    2>/dev/null || fail "the content types break the published schema"
# A manifest the schema refuses is refused there: drives in desktop5 (only desktop10 takes them).
sed 's/Type="Directory\\Background"/Type="Drive"/' "$work/schema-manifest.xml" > "$work/schema-broken.xml"
xmllint --noout --schema "$schemas/all-manifest.xsd" "$work/schema-broken.xml" 2>/dev/null &&
    fail "the published schema took a drive in desktop5"

# The publisher-id rule's known answers, and the package's own full name.
while IFS='|' read -r publisher id; do
    got=$(python3 "$tool" publisher-id "$publisher")
    [ "$got" = "$id" ] || fail "publisher id of '$publisher': $got, not $id"
done <<'ANSWERS'
CN=ZelVanor Test|qp6y9rbzeemhc
CN=Microsoft Corporation, O=Microsoft Corporation, L=Redmond, S=Washington, C=US|8wekyb3d8bbwe
ANSWERS
name=$(cat "$folder/full-name.txt")
[ "$name" = "$(python3 "$tool" full-name "$package")" ] || fail "full-name.txt is not the package's"
[[ "$name" =~ ^ZelVanor_[0-9]+\.[0-9]+\.[0-9]+\.0_x64__qp6y9rbzeemhc$ ]] || fail "full name $name"

# A package whose bytes were changed after it was signed: a lying block map, a broken signature.
python3 - "$package" "$work/tampered.msix" <<'PY'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as source, zipfile.ZipFile(sys.argv[2], "w") as out:
    for info in source.infolist():
        data = source.read(info)
        if info.filename == "logo.png":
            data = data[:-1] + bytes([data[-1] ^ 1])
        out.writestr(info, data)
PY
python3 "$tool" check "$work/tampered.msix" 2>/dev/null && fail "a changed file passed the block map"
osslsigncode verify -CAfile "$folder/certificate.pem" -in "$work/tampered.msix" >/dev/null 2>&1 &&
    fail "a changed package passed its signature"

# Each rule that matters, broken in a manifest of its own: the package made from it is refused.
python3 - "$package" "$work" <<'PY'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as source:
    open(sys.argv[2] + "/AppxManifest.xml", "wb").write(source.read("AppxManifest.xml"))
    open(sys.argv[2] + "/logo.png", "wb").write(source.read("logo.png"))
PY
while IFS='|' read -r what from to; do
    python3 - "$work/AppxManifest.xml" "$work/broken.xml" "$from" "$to" <<'PY'
import sys
text = open(sys.argv[1], encoding="utf-8").read()
assert sys.argv[3] in text, sys.argv[3]
open(sys.argv[2], "w", encoding="utf-8").write(text.replace(sys.argv[3], sys.argv[4]))
PY
    python3 "$tool" build "$work/broken.xml" "$work/logo.png" "$work/broken.msix"
    python3 "$tool" check "$work/broken.msix" 2>/dev/null && fail "passed with $what"
done <<'RULES'
another name|Identity Name="ZelVanor"|Identity Name="ZelVanor2"
no external content|<uap10:AllowExternalContent>true|<uap10:AllowExternalContent>false
the 32-bit architecture|ProcessorArchitecture="x64"|ProcessorArchitecture="x86"
a trust level of a packaged app|uap10:TrustLevel="mediumIL"|uap10:TrustLevel="appContainer"
an entry in the Start menu|AppListEntry="none"|AppListEntry="default"
no full trust|Name="runFullTrust"|Name="internetClient"
drives in the menu of Windows 10's namespace|Type="Directory\Background"|Type="Drive"
drives in a namespace 21H2 cannot skip|desktop5 desktop10 com"|desktop5 com"
no drives|<desktop10:ItemType Type="Drive">|<desktop10:ItemType Type="DesktopBackground">
the handler in the explorer's own process|com:SurrogateServer|com:InProcessServer
a verb whose class nobody serves|<desktop5:Verb Id="ZelVanor" Clsid="f|<desktop5:Verb Id="ZelVanor" Clsid="0
another library|Path="zelvanor-menu.dll"|Path="autre.dll"
RULES

[ "$failures" -eq 0 ] && echo "menu package: every check passed"
exit "$failures"
