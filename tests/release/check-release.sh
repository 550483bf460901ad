#!/usr/bin/env bash
# The release command, end to end: two runs of the same commit in different folders give the same
# bytes (the programs and their Windows Installer packages); a run with a throwaway certificate
# signs both programs and both packages (checked by osslsigncode), never
# shows the password, the 64-bit one carries Windows 11's menu package signed with it (an unsigned
# release carries none), and the signed programs still pass the import, flag, version-record, icon
# and manifest checks and still install and run under Wine.
#   check-release.sh E2E_TESTS_EXE
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
e2e=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/zv-release-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

echo "== two releases of the same commit"
"$here/scripts/release.sh" "$work/first" > "$work/first.log"
sleep 2  # another second on the clock: a time stamp would show
"$here/scripts/release.sh" "$work/second" > "$work/second.log"
version=$(sed -n 's/^project(ZelVanor VERSION \([0-9]*\.[0-9]*\.[0-9]*\) .*/\1/p' "$here/CMakeLists.txt")
[ -n "$version" ] || fail "no major.minor.patch version in CMakeLists.txt"
expected=$(printf '%s\n' LISEZMOI.txt SHA256SUMS policies winget "zelvanor-$version-i686.exe" "zelvanor-$version-x86_64.exe" \
    "zelvanor-$version-x64.msi" "zelvanor-$version-x86.msi" | sort | tr '\n' ' ' | sed 's/ $//')
[ "$(cd "$work/first" && ls | sort | tr '\n' ' ' | sed 's/ $//')" = "$expected" ] || fail "dist/ holds $(ls "$work/first")"
# The community repository's layout: manifests/<first letter>/<publisher>/<name>/<version>/.
manifests="winget/manifests/z/ZelVanor/ZelVanor/$version"
for f in "zelvanor-$version-x86_64.exe" "zelvanor-$version-i686.exe" "zelvanor-$version-x64.msi" \
    "zelvanor-$version-x86.msi" SHA256SUMS \
    "$manifests/ZelVanor.ZelVanor.yaml" "$manifests/ZelVanor.ZelVanor.locale.en-US.yaml" \
    "$manifests/ZelVanor.ZelVanor.locale.fr-FR.yaml" \
    "$manifests/ZelVanor.ZelVanor.installer.yaml"; do
    cmp "$work/first/$f" "$work/second/$f" || fail "$f differs between two builds of one commit"
done
(cd "$work/first" && sha256sum -c SHA256SUMS) || fail "the checksums do not match the files"
grep -q "not signed" "$work/first.log" || fail "an unsigned release does not say so"
grep -q "x86_64.exe : pour Windows 10 et 11 en 64 bits" "$work/first/LISEZMOI.txt" || fail "LISEZMOI.txt"
grep -q "^policies\\\\ : le modèle d'administration" "$work/first/LISEZMOI.txt" || fail "LISEZMOI.txt does not name the template"
for f in policies/ZelVanor.admx policies/en-US/ZelVanor.adml policies/fr-FR/ZelVanor.adml; do
    grep -q "  $f\$" "$work/first/SHA256SUMS" || fail "SHA256SUMS does not list $f"
    cmp -s "$work/first/$f" "$here/res/$f" || fail "$f is not the sources' template"
done
grep -q "x64.msi et zelvanor-$version-x86.msi : les mêmes, en paquets Windows Installer" "$work/first/LISEZMOI.txt" ||
    fail "LISEZMOI.txt does not name the Windows Installer packages"
for arch in x64:x86_64 x86:i686; do
    "$here/tests/msi/check-msi-tables.sh" "$work/first/zelvanor-$version-${arch%:*}.msi" \
        "$work/first/zelvanor-$version-${arch#*:}.exe" || fail "zelvanor-$version-${arch%:*}.msi's tables"
    [ "$(msiinfo export "$work/first/zelvanor-$version-${arch%:*}.msi" Property | tr -d '\r' |
        awk -F'\t' '$1 == "ProductVersion" { print $2 }')" = "$version" ] || fail "the package's version is not the program's"
done
echo "identical: $(head -c 64 "$work/first/SHA256SUMS")..."

# Windows 11's menu package, as the 64-bit program carries it: the ZIP that begins with its manifest.
carried_package() {
    python3 - "$1" "$2" <<'PY'
import struct, sys
image = open(sys.argv[1], "rb").read()
start = image.find(b"PK\x03\x04")
while start >= 0 and image[start + 30:start + 46] != b"AppxManifest.xml":
    start = image.find(b"PK\x03\x04", start + 1)
if start < 0:
    sys.exit(1)
end = image.find(b"PK\x05\x06", start)
comment = struct.unpack("<H", image[end + 20:end + 22])[0]
open(sys.argv[2], "wb").write(image[start:end + 22 + comment])
PY
}
! carried_package "$work/first/zelvanor-$version-x86_64.exe" "$work/unsigned.msix" \
    || fail "an unsigned release carries a menu package"
grep -q "no Windows 11 menu package" "$work/first.log" || fail "an unsigned release does not say it has no menu package"

# The winget manifest names each file with its own hash and the packages by their product codes,
# and holds the rules of winget and its moderators (check-winget.py).
check_winget() {
    local installer="$1/$manifests/ZelVanor.ZelVanor.installer.yaml"
    /usr/bin/python3 "$here/tests/release/check-winget.py" "$1/$manifests" || fail "winget: a rule broken"
    for file in "zelvanor-$version-x86_64.exe" "zelvanor-$version-i686.exe" "zelvanor-$version-x64.msi" \
        "zelvanor-$version-x86.msi"; do
        local hash
        hash=$(sha256sum "$1/$file" | cut -d' ' -f1 | tr a-f A-F)
        grep -q "InstallerUrl: .*/$file\$" "$installer" || fail "winget: $file not named"
        [ "$(grep -A1 "InstallerUrl: .*/$file\$" "$installer" | grep -c "InstallerSha256: ")" = \
            "$(grep -A1 "InstallerUrl: .*/$file\$" "$installer" | grep -c "InstallerSha256: $hash\$")" ] \
            || fail "winget: the hash of $file is not that of the file"
    done
    for arch in x64 x86; do
        local code
        code=$(msiinfo export "$1/zelvanor-$version-$arch.msi" Property | tr -d '\r' | awk -F'\t' '$1 == "ProductCode" { print $2 }')
        grep -A2 "InstallerUrl: .*/zelvanor-$version-$arch.msi\$" "$installer" | grep -q "ProductCode: \"$code\"\$" ||
            fail "winget: the $arch package's ProductCode"
    done
    grep -q "^PackageVersion: \"$version\"\$" "$1/$manifests/ZelVanor.ZelVanor.yaml" || fail "winget: PackageVersion"
    # The schema the community repository takes, declared in each file's schema line too.
    for f in "$1/$manifests"/*.yaml; do
        head -1 "$f" | grep -q "\.1\.12\.0\.schema\.json\$" || fail "winget: $f's schema line"
    done
    grep -q "^ShortDescription: Crée un dossier <date-du-jour> d'un clic droit\.\$" \
        "$1/$manifests/ZelVanor.ZelVanor.locale.fr-FR.yaml" || fail "winget: the French description"
}
check_winget "$work/first"
grep -q "placeholder" "$work/first.log" || fail "a release without ZV_RELEASE_URL does not say that its address is a placeholder"
! grep -q "Url:" "$work/first/$manifests/ZelVanor.ZelVanor.locale.en-US.yaml" || fail "a page's address without its setting"
! msiinfo export "$work/first/zelvanor-$version-x64.msi" Property | grep -q "^ARPURLINFOABOUT" || fail "a package's link without its setting"

echo "== a release signed with a throwaway certificate"
password=$(openssl rand -hex 16)
printf '%s' "$password" > "$work/password"
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/key.pem" -out "$work/cert.pem" -days 2 \
    -subj "/CN=ZelVanor essai" -addext "extendedKeyUsage=codeSigning" 2>/dev/null
openssl pkcs12 -export -inkey "$work/key.pem" -in "$work/cert.pem" -out "$work/cert.pfx" \
    -passout "file:$work/password"
ZV_SIGN_PFX="$work/cert.pfx" ZV_SIGN_PASSWORD="$password" ZV_PACKAGE_URL="https://zelvanor.example/" \
    ZV_PUBLISHER_URL="https://zelvanor.example/editeur" ZV_RELEASE_NOTES_URL="https://zelvanor.example/notes/$version" \
    "$here/scripts/release.sh" "$work/signed" \
    > "$work/signed.log" 2>&1 || { cat "$work/signed.log"; fail "the signed release"; }
! grep -q "$password" "$work/signed.log" || fail "the password was printed"
(cd "$work/signed" && sha256sum -c SHA256SUMS) || fail "the checksums are not those of the signed files"
check_winget "$work/signed"
for locale in en-US fr-FR; do
    for field in "PackageUrl: https://zelvanor.example/" "PublisherUrl: https://zelvanor.example/editeur" \
        "ReleaseNotesUrl: https://zelvanor.example/notes/$version"; do
        grep -qx "$field" "$work/signed/$manifests/ZelVanor.ZelVanor.locale.$locale.yaml" || fail "winget $locale: $field"
    done
done
for property in "ARPURLINFOABOUT	https://zelvanor.example/" "ARPHELPLINK	https://zelvanor.example/"; do
    msiinfo export "$work/signed/zelvanor-$version-x64.msi" Property | tr -d '\r' | grep -qx "$property" ||
        fail "the package's $property"
done
for arch in x86_64 i686; do
    file="$work/signed/zelvanor-$version-$arch.exe"
    cmp -s "$file" "$work/first/zelvanor-$version-$arch.exe" && fail "$arch was not signed"
    osslsigncode verify -in "$file" -CAfile "$work/cert.pem" > "$work/verify-$arch.log" 2>&1 \
        || { cat "$work/verify-$arch.log"; fail "the signature of $arch does not verify"; }
    grep -q "Signature verification: ok" "$work/verify-$arch.log" || fail "no verified signature on $arch"
    "$here/tests/check-imports.sh" "$arch-w64-mingw32-objdump" "$file"
    "$here/tests/check-pe-flags.sh" "$arch-w64-mingw32-objdump" "$file"
done
for arch in x64 x86; do
    msi="$work/signed/zelvanor-$version-$arch.msi"
    osslsigncode verify -in "$msi" -CAfile "$work/cert.pem" > "$work/verify-$arch.msi.log" 2>&1 \
        || { cat "$work/verify-$arch.msi.log"; fail "the signature of the $arch package does not verify"; }
    [ "$arch" = x64 ] && program_arch=x86_64 || program_arch=i686
    "$here/tests/msi/check-msi-tables.sh" "$msi" "$work/signed/zelvanor-$version-$program_arch.exe" >/dev/null ||
        fail "the signed $arch package's tables"
done

carried_package "$work/signed/zelvanor-$version-x86_64.exe" "$work/menu.msix" \
    || fail "the signed 64-bit program carries no menu package"
! carried_package "$work/signed/zelvanor-$version-i686.exe" "$work/menu-i686.msix" || fail "the 32-bit program carries a menu package"
python3 "$here/tools/menu_package.py" check "$work/menu.msix" || fail "the release's menu package breaks a rule"
osslsigncode verify -in "$work/menu.msix" -CAfile "$work/cert.pem" > "$work/verify-package.log" 2>&1 \
    || { cat "$work/verify-package.log"; fail "the menu package's signature does not verify"; }
[ "$(python3 "$here/tools/menu_package.py" full-name "$work/menu.msix")" = \
    "ZelVanor_$version.0_x64__$(python3 "$here/tools/menu_package.py" publisher-id "CN=ZelVanor essai")" ] \
    || fail "the menu package's publisher is not the certificate's subject"

echo "== the signed programs under Wine"
"$here/tests/win32/wine-run.sh" "$e2e" "$work/signed/zelvanor-$version-x86_64.exe" \
    --gtest_filter='Resources.*:ProgramResources.*:ProgramCopy.*:StandardAccountTest.TheFirstRun*:InstallationTest.FirstRunDeclinedThenCompleted*:Windows11MenuTest.*'
"$here/tests/win32/wine-run.sh" "$e2e" "$work/signed/zelvanor-$version-i686.exe" \
    --gtest_filter='Resources.*:ProgramResources.*'
