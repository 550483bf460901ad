#!/usr/bin/env bash
# A package's Publisher must be its signing certificate's subject exactly as Windows writes it, or
# Windows refuses the package. Certificates with a State, an e-mail address, letters outside ASCII,
# separators and quotes in their values, several attributes in one RDN and the less common keys:
# each signs a package through the release's own path (--pfx), and the manifest's Publisher and
# the full name's publisher id are compared, byte for byte, with crypt32's CertNameToStrW for
# that certificate under Wine (its values have an even number of letters: Wine 8 looks for a
# trailing blank at the wrong byte of a Unicode value, docs/wine.md); the two pairs published by others are checked as they stand; a
# subject the tool cannot render makes no package.
#   check-publisher.sh WINE_RUN SUBJECT_PROGRAM MANIFEST LOGO
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
tool="$here/tools/menu_package.py"
wine_run=$1 subject_program=$2 manifest=$3 logo=$4
work=$(mktemp -d "${TMPDIR:-/tmp}/zv-publisher.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

certificate() {  # NAME SUBJECT [openssl options]: NAME.pem, NAME.pfx and its password file
    local name=$1 subject=$2
    shift 2
    openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/$name.key" -out "$work/$name.pem" -days 30 \
        -utf8 "$@" -subj "$subject" -addext "extendedKeyUsage=codeSigning" 2>/dev/null
    echo "secret" > "$work/$name.pass"
    openssl pkcs12 -export -in "$work/$name.pem" -inkey "$work/$name.key" -out "$work/$name.pfx" \
        -passout "file:$work/$name.pass"
}

# name|subject as openssl takes it|what Windows writes, where a published manifest or page gives it
cases=()
while IFS='|' read -r name subject published; do
    [ -n "$name" ] || continue
    cases+=("$name|$published")
    options=()
    [[ "$subject" == *+OU=* ]] && options=(-multivalue-rdn)
    certificate "$name" "$subject" "${options[@]}"
done <<'CERTIFICATES'
state|/C=FR/ST=Île-de-France/L=Saint-Étienne/O=Dupont \+ Fils, SARL/CN=Éditions Zelvanor SA/emailAddress=contact@zelvanor.fr|
quotes|/C=FR/O=Le "Bureau" <Nord>/OU=a=b; c#d/CN= ZelVanor |
keys|/DC=fr/DC=zelvanor/street=1 rue de la Paix/title=Chef/GN=Marie/SN=Dupont/serialNumber=42/CN=ZelVanor+OU=Développement|
npp|/C=FR/ST=Île-de-France/L=Paris/O=NOTEPAD\+\+/CN=NOTEPAD\+\+/emailAddress=don.h@free.fr|E=don.h@free.fr, CN="NOTEPAD++", O="NOTEPAD++", L=Paris, S=Île-de-France, C=FR
microsoft|/C=US/ST=Washington/L=Redmond/O=Microsoft Corporation/CN=Microsoft Corporation|CN=Microsoft Corporation, O=Microsoft Corporation, L=Redmond, S=Washington, C=US
CERTIFICATES

# Windows' rendering of each, in one Wine run.
hex=()
for entry in "${cases[@]}"; do
    hex+=("$(openssl x509 -in "$work/${entry%%|*}.pem" -outform DER | od -An -v -tx1 | tr -d ' \n')")
done
"$wine_run" "$subject_program" "${hex[@]}" | tr -d '\r' > "$work/windows.txt" || fail "crypt32 read no certificate"

line=0
for entry in "${cases[@]}"; do
    name=${entry%%|*} published=${entry#*|}
    line=$((line + 1))
    windows=$(sed -n "${line}p" "$work/windows.txt")
    [ -n "$windows" ] || { fail "$name: no rendering from crypt32"; continue; }
    [ -z "$published" ] || [ "$windows" = "$published" ] || fail "$name: crypt32 wrote '$windows', not '$published'"
    mkdir -p "$work/$name"
    "$here/tools/make-menu-package.sh" "$work/$name" "$manifest" "$logo" --pfx "$work/$name.pfx" "$work/$name.pass" ||
        { fail "$name: no package made"; continue; }
    publisher=$(python3 - "$work/$name/ZelVanor.msix" <<'PY'
import sys, zipfile
import xml.etree.ElementTree as ET
with zipfile.ZipFile(sys.argv[1]) as package:
    root = ET.fromstring(package.read("AppxManifest.xml"))
identity = root.find("{http://schemas.microsoft.com/appx/manifest/foundation/windows10}Identity")
sys.stdout.buffer.write(identity.get("Publisher").encode("utf-8"))
PY
)
    [ "$publisher" = "$windows" ] || fail "$name: the package's Publisher is '$publisher', Windows writes '$windows'"
    id=$(python3 "$tool" publisher-id "$windows")
    full_name=$(cat "$work/$name/full-name.txt")
    [ "${full_name##*_}" = "$id" ] || fail "$name: the full name $full_name, not Windows' publisher id $id"
    [ "$name" != microsoft ] || [ "$id" = 8wekyb3d8bbwe ] || fail "Microsoft's publisher id is $id"
done

# A subject in a string type whose rendering is not known (T61String): refused, no package made.
printf '[req]\ndistinguished_name=dn\nstring_mask=default\n[dn]\n' > "$work/t61.cnf"
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/t61.key" -out "$work/t61.pem" -days 30 \
    -config "$work/t61.cnf" -subj "/CN=Zo$(printf '\351')" 2>/dev/null
echo "secret" > "$work/t61.pass"
openssl pkcs12 -export -in "$work/t61.pem" -inkey "$work/t61.key" -out "$work/t61.pfx" -passout "file:$work/t61.pass"
mkdir -p "$work/t61"
"$here/tools/make-menu-package.sh" "$work/t61" "$manifest" "$logo" --pfx "$work/t61.pfx" "$work/t61.pass" \
    2>"$work/t61.err" && fail "a T61String subject made a package"
grep -q "cannot write the certificate's subject as Windows does" "$work/t61.err" || fail "the refusal gives no reason"
[ ! -e "$work/t61/ZelVanor.msix" ] || fail "a refused subject left a package"

[ "$failures" -eq 0 ] && echo "publisher: every certificate's subject as Windows writes it"
exit "$failures"
