#!/usr/bin/env bash
# The release command, end to end: two runs of the same commit in different folders give the same
# bytes; a run with a throwaway certificate signs both programs (checked by osslsigncode), never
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
version=$(sed -n 's/^project(ZelVanor VERSION \([0-9]*\)\.\([0-9]*\).*/\1.\2/p' "$here/CMakeLists.txt")
expected="LISEZMOI.txt SHA256SUMS winget zelvanor-$version-i686.exe zelvanor-$version-x86_64.exe"
[ "$(cd "$work/first" && ls | sort | tr '\n' ' ' | sed 's/ $//')" = "$expected" ] || fail "dist/ holds $(ls "$work/first")"
# The community repository's layout: manifests/<first letter>/<publisher>/<name>/<version>/.
manifests="winget/manifests/z/ZelVanor/ZelVanor/$version"
for f in "zelvanor-$version-x86_64.exe" "zelvanor-$version-i686.exe" SHA256SUMS \
    "$manifests/ZelVanor.ZelVanor.yaml" "$manifests/ZelVanor.ZelVanor.locale.fr-FR.yaml" \
    "$manifests/ZelVanor.ZelVanor.installer.yaml"; do
    cmp "$work/first/$f" "$work/second/$f" || fail "$f differs between two builds of one commit"
done
(cd "$work/first" && sha256sum -c SHA256SUMS) || fail "the checksums do not match the files"
grep -q "not signed" "$work/first.log" || fail "an unsigned release does not say so"
grep -q "x86_64.exe : pour Windows 10 et 11 en 64 bits" "$work/first/LISEZMOI.txt" || fail "LISEZMOI.txt"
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

# The winget manifest names each file with its own hash, for both scopes, with the silent switches.
check_winget() {
    local installer="$1/$manifests/ZelVanor.ZelVanor.installer.yaml"
    for arch in x86_64 i686; do
        local file="zelvanor-$version-$arch.exe" hash
        hash=$(sha256sum "$1/$file" | cut -d' ' -f1 | tr a-f A-F)
        [ "$(grep -c "InstallerUrl: .*/$file\$" "$installer")" = 2 ] || fail "winget: $file not named twice"
        [ "$(grep -A1 "InstallerUrl: .*/$file\$" "$installer" | grep -c "InstallerSha256: $hash\$")" = 2 ] \
            || fail "winget: the hash of $file is not that of the file"
    done
    [ "$(grep -c "Silent: /install\$" "$installer")" = 2 ] || fail "winget: machine switches"
    [ "$(grep -c "Silent: /install /user\$" "$installer")" = 2 ] || fail "winget: user switches"
    [ "$(grep -c "ElevationRequirement: elevationRequired" "$installer")" = 2 ] || fail "winget: elevation"
    grep -q "ProductCode: ZelVanor\$" "$installer" || fail "winget: ProductCode"
    grep -q "DisplayVersion: \"$version\"\$" "$installer" || fail "winget: DisplayVersion"
    grep -q "PackageIdentifier: ZelVanor.ZelVanor\$" "$1/$manifests/ZelVanor.ZelVanor.yaml" || fail "winget: version manifest"
    # Each installer names the Apps entry it writes; a downgrade's code is winget's "downgrade".
    [ "$(grep -A1 "InstallerSha256: " "$installer" | grep -c "^    ProductCode: ZelVanor\$")" = 4 ] \
        || fail "winget: ProductCode per installer"
    grep -q "^UpgradeBehavior: install\$" "$installer" || fail "winget: UpgradeBehavior"
    grep -A1 "InstallerReturnCode: 1638\$" "$installer" | grep -q "ReturnResponse: downgrade\$" || fail "winget: 1638"
    # The schema the community repository takes, declared in each file and in its schema line.
    for f in "$1/$manifests"/*.yaml; do
        [ "$(grep -c "^ManifestVersion: 1.12.0\$" "$f")" = 1 ] || fail "winget: $f does not declare 1.12.0"
        head -1 "$f" | grep -q "\.1\.12\.0\.schema\.json\$" || fail "winget: $f's schema line"
    done
    grep -q "^ShortDescription: Crée un dossier <date-du-jour> d'un clic droit\.\$" \
        "$1/$manifests/ZelVanor.ZelVanor.locale.fr-FR.yaml" || fail "winget: description"
}
check_winget "$work/first"
grep -q "placeholder" "$work/first.log" || fail "a release without ZV_RELEASE_URL does not say that its address is a placeholder"
! grep -q "PackageUrl" "$work/first/$manifests/ZelVanor.ZelVanor.locale.fr-FR.yaml" || fail "a PackageUrl without ZV_PACKAGE_URL"

echo "== a release signed with a throwaway certificate"
password=$(openssl rand -hex 16)
printf '%s' "$password" > "$work/password"
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/key.pem" -out "$work/cert.pem" -days 2 \
    -subj "/CN=ZelVanor essai" -addext "extendedKeyUsage=codeSigning" 2>/dev/null
openssl pkcs12 -export -inkey "$work/key.pem" -in "$work/cert.pem" -out "$work/cert.pfx" \
    -passout "file:$work/password"
ZV_SIGN_PFX="$work/cert.pfx" ZV_SIGN_PASSWORD="$password" ZV_PACKAGE_URL="https://zelvanor.example/" \
    "$here/scripts/release.sh" "$work/signed" \
    > "$work/signed.log" 2>&1 || { cat "$work/signed.log"; fail "the signed release"; }
! grep -q "$password" "$work/signed.log" || fail "the password was printed"
(cd "$work/signed" && sha256sum -c SHA256SUMS) || fail "the checksums are not those of the signed files"
check_winget "$work/signed"
grep -q "^PackageUrl: https://zelvanor.example/\$" "$work/signed/$manifests/ZelVanor.ZelVanor.locale.fr-FR.yaml" \
    || fail "winget: PackageUrl from ZV_PACKAGE_URL"
for arch in x86_64 i686; do
    file="$work/signed/zelvanor-$version-$arch.exe"
    cmp -s "$file" "$work/first/zelvanor-$version-$arch.exe" && fail "$arch was not signed"
    osslsigncode verify -in "$file" -CAfile "$work/cert.pem" > "$work/verify-$arch.log" 2>&1 \
        || { cat "$work/verify-$arch.log"; fail "the signature of $arch does not verify"; }
    grep -q "Signature verification: ok" "$work/verify-$arch.log" || fail "no verified signature on $arch"
    "$here/tests/check-imports.sh" "$arch-w64-mingw32-objdump" "$file"
    "$here/tests/check-pe-flags.sh" "$arch-w64-mingw32-objdump" "$file"
done

carried_package "$work/signed/zelvanor-$version-x86_64.exe" "$work/menu.msix" \
    || fail "the signed 64-bit program carries no menu package"
! carried_package "$work/signed/zelvanor-$version-i686.exe" "$work/menu-i686.msix" || fail "the 32-bit program carries a menu package"
python3 "$here/tools/menu_package.py" check "$work/menu.msix" || fail "the release's menu package breaks a rule"
osslsigncode verify -in "$work/menu.msix" -CAfile "$work/cert.pem" > "$work/verify-package.log" 2>&1 \
    || { cat "$work/verify-package.log"; fail "the menu package's signature does not verify"; }
[ "$(python3 "$here/tools/menu_package.py" full-name "$work/menu.msix")" = \
    "ZelVanor_$version.0.0_x64__$(python3 "$here/tools/menu_package.py" publisher-id "CN=ZelVanor essai")" ] \
    || fail "the menu package's publisher is not the certificate's subject"

echo "== the signed programs under Wine"
"$here/tests/win32/wine-run.sh" "$e2e" "$work/signed/zelvanor-$version-x86_64.exe" \
    --gtest_filter='Resources.*:ProgramResources.*:ProgramCopy.*:StandardAccountTest.TheFirstRun*:InstallationTest.FirstRunDeclinedThenCompleted*:Windows11MenuTest.*'
"$here/tests/win32/wine-run.sh" "$e2e" "$work/signed/zelvanor-$version-i686.exe" \
    --gtest_filter='Resources.*:ProgramResources.*'
