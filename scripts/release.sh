#!/usr/bin/env bash
# Builds both zelvanor.exe from the commit checked out (exported whole into a fresh folder, built
# in fresh folders: uncommitted changes are not in a release) and writes DIST (default dist/):
#   zelvanor-<version>-x86_64.exe, zelvanor-<version>-i686.exe, their Windows Installer packages
#   zelvanor-<version>-x64.msi and zelvanor-<version>-x86.msi, SHA256SUMS, LISEZMOI.txt, and
#   winget/manifests/z/ZelVanor/ZelVanor/<version>/: the winget manifest (version, default locale,
#   installer), in the community repository's layout
# Two runs of the same commit give the same bytes.
#
# The addresses the winget manifest and the Windows Installer packages give:
#   ZV_RELEASE_URL          where the release's files will be published (without the file name);
#                           a placeholder, said so, when unset
#   ZV_PACKAGE_URL          the program's own page: winget's PackageUrl, the packages' Settings
#                           link (ARPURLINFOABOUT)
#   ZV_PUBLISHER_URL        the publisher's page: winget's PublisherUrl
#   ZV_RELEASE_NOTES_URL    this version's notes: winget's ReleaseNotesUrl
#   ZV_HELP_URL             the packages' help link (ARPHELPLINK); ZV_PACKAGE_URL when unset
# Each is left out, and said so, when unset.
#
# Signing (Authenticode, SHA-256, with osslsigncode), when a certificate is given:
#   ZV_SIGN_PFX             the certificate with its private key (PKCS#12)
#   ZV_SIGN_PASSWORD_FILE   a file that holds its password, or
#   ZV_SIGN_PASSWORD        the password itself (never printed; handed to osslsigncode in a file)
#   ZV_SIGN_TIMESTAMP_URL   an RFC 3161 time stamp server, optional
# The checksums are those of the signed files. With the certificate, the 64-bit program also carries
# Windows 11's menu package, signed with it (its subject is the package's publisher); a release
# without one carries no package.
#   scripts/release.sh [DIST]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
dist=${1:-$here/dist}
"$here/scripts/setup.sh"

git -C "$here" rev-parse --verify HEAD >/dev/null 2>&1 || { echo "release.sh: not a git checkout" >&2; exit 1; }
if [ -n "$(git -C "$here" status --porcelain --untracked-files=no)" ]; then
    echo "== note: uncommitted changes are not in the release, built from $(git -C "$here" rev-parse --short HEAD)"
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/zv-release.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/src"
git -C "$here" archive --format=tar HEAD | tar -x -C "$work/src"

# The certificate's password, in a file only this run reads (never on a command line).
passfile=""
if [ -n "${ZV_SIGN_PFX:-}" ]; then
    [ -r "$ZV_SIGN_PFX" ] || { echo "release.sh: cannot read the certificate $ZV_SIGN_PFX" >&2; exit 1; }
    passfile=${ZV_SIGN_PASSWORD_FILE:-}
    if [ -z "$passfile" ]; then
        [ -n "${ZV_SIGN_PASSWORD+set}" ] || { echo "release.sh: no password (ZV_SIGN_PASSWORD_FILE or ZV_SIGN_PASSWORD)" >&2; exit 1; }
        passfile="$work/password"
        (umask 077; printf '%s' "$ZV_SIGN_PASSWORD" > "$passfile")
    fi
fi

# Windows 11's menu package, inside the 64-bit program: signed with the release's certificate, whose
# subject is its publisher. Without a certificate Windows would refuse it: the release has none.
menu_package=none
[ -n "$passfile" ] && menu_package="$work/menu-package"
for arch in x86_64 i686; do
    echo "== building zelvanor.exe for $arch"
    menu_option=()
    [ "$arch" = x86_64 ] && menu_option=(-DZV_MENU_PACKAGE="$menu_package")
    cmake -S "$work/src" -B "$work/build-$arch" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DZV_BUILD_TESTS=OFF \
        "${menu_option[@]}" \
        -DCMAKE_TOOLCHAIN_FILE="$work/src/cmake/toolchain-$arch-w64-mingw32.cmake" >/dev/null
    if [ "$arch" = x86_64 ] && [ -n "$passfile" ]; then
        "$work/src/tools/make-menu-package.sh" "$menu_package" "$work/build-$arch/generated/AppxManifest.xml" \
            "$work/src/res/package/logo.png" --pfx "$ZV_SIGN_PFX" "$passfile"
        echo "== Windows 11's menu package: $(cat "$menu_package/full-name.txt"), in the 64-bit program"
    fi
    cmake --build "$work/build-$arch" --target zelvanor >/dev/null
done
[ -n "$passfile" ] || echo "== no Windows 11 menu package (no ZV_SIGN_PFX): on Windows 11 the entry stays in the second menu"
version=$(cat "$work/build-x86_64/version.txt")

mkdir -p "$dist"
rm -rf "$dist"/zelvanor-*.exe "$dist"/zelvanor-*.msi "$dist/SHA256SUMS" "$dist/LISEZMOI.txt" "$dist/winget" "$dist/policies"
for arch in x86_64 i686; do
    cp "$work/build-$arch/zelvanor.exe" "$dist/zelvanor-$version-$arch.exe"
done

timestamp=()
if [ -n "$passfile" ]; then
    [ -z "${ZV_SIGN_TIMESTAMP_URL:-}" ] || timestamp=(-ts "$ZV_SIGN_TIMESTAMP_URL")
    for arch in x86_64 i686; do
        file="$dist/zelvanor-$version-$arch.exe"
        osslsigncode sign -pkcs12 "$ZV_SIGN_PFX" -readpass "$passfile" -h sha256 -n "ZelVanor" \
            "${timestamp[@]}" -in "$file" -out "$work/signed.exe" >/dev/null
        mv "$work/signed.exe" "$file"
        # The checksum again, over the signed file (the signature's own hash leaves it out).
        python3 "$work/src/tools/pe_checksum.py" "$file"
    done
    signed="signés (Authenticode)"
    echo "== signed both with $(basename "$ZV_SIGN_PFX")${ZV_SIGN_TIMESTAMP_URL:+, time stamp from $ZV_SIGN_TIMESTAMP_URL}"
else
    signed="non signés"
    echo "== not signed (no ZV_SIGN_PFX): Windows' SmartScreen will say \"Windows a protégé votre ordinateur\""
    echo "   for a downloaded copy; \"Informations complémentaires\", then \"Exécuter quand même\" goes on."
    echo "   Smart App Control, where it is on, blocks an unsigned program outright."
fi

# The Windows Installer packages, around the programs as they ship (signed when they are), each
# signed in turn; every date in them the commit's, so that two runs give the same bytes.
epoch=$(git -C "$here" log -1 --format=%ct HEAD)
declare -A product_code
upgrade_code=""
for arch in x86_64 i686; do
    [ "$arch" = x86_64 ] && msi_arch=x64 || msi_arch=x86
    msi="$dist/zelvanor-$version-$msi_arch.msi"
    read -r product_code[$arch] upgrade_code < <("$work/src/tools/make-msi.sh" "$msi" "$version" \
        "$dist/zelvanor-$version-$arch.exe" "$msi_arch" "$epoch")
    if [ -n "$passfile" ]; then
        osslsigncode sign -pkcs12 "$ZV_SIGN_PFX" -readpass "$passfile" -h sha256 -n "ZelVanor" \
            "${timestamp[@]}" -in "$msi" -out "$work/signed.msi" >/dev/null
        mv "$work/signed.msi" "$msi"
    fi
done
echo "== Windows Installer packages: x64 ${product_code[x86_64]}, x86 ${product_code[i686]}"

# The policy template for Group Policy's central store and Intune, as the sources hold it.
cp -r "$work/src/res/policies" "$dist/policies"
(cd "$dist" && sha256sum "zelvanor-$version-x86_64.exe" "zelvanor-$version-i686.exe" \
    "zelvanor-$version-x64.msi" "zelvanor-$version-x86.msi" $(find policies -type f | LC_ALL=C sort) > SHA256SUMS)
sed 's/$/\r/' > "$dist/LISEZMOI.txt" <<TEXT
ZelVanor $version

zelvanor-$version-x86_64.exe : pour Windows 10 et 11 en 64 bits, c'est-à-dire presque tous les PC.
zelvanor-$version-i686.exe   : pour Windows en 32 bits.
Pour savoir lequel prendre : Paramètres, Système, Informations système, « Type du système ».
zelvanor-$version-x64.msi et zelvanor-$version-x86.msi : les mêmes, en paquets Windows Installer,
pour le service informatique (stratégie de groupe, Intune) : installation pour tout le PC.
policies\ : le modèle d'administration (ZelVanor.admx, en français et en anglais) des stratégies
de ZelVanor, à copier dans le magasin central de la stratégie de groupe ou à importer dans Intune.
ZelVanor parle français sur un Windows en français, anglais sur tout autre.

Les fichiers sont $signed. SHA256SUMS donne leur empreinte SHA-256 ; pour vérifier un
fichier téléchargé, dans PowerShell :
    Get-FileHash .\\zelvanor-$version-x86_64.exe
et comparez la valeur affichée à celle de SHA256SUMS.

Installation : double-cliquez le fichier, répondez « Oui », puis confirmez la demande de Windows.
TEXT
# The winget manifest, in its multi-file form: an English default locale and the French one, and
# for each build three installers: for the machine the Windows Installer package (winget runs
# msiexec, which elevates) and the program's own /install (as IT's tools run it, so that winget
# finds an installation either made), for the user alone the program's /install /user. Each file
# with its hash and the Apps entry it writes (the package's by its product code, the program's by
# its key name). The program's return codes are said only on its own installers: msiexec's are
# msiexec's.
# 1.12.0: the schema the community repository recommends (a newer one may be refused).
schema=1.12.0
url=${ZV_RELEASE_URL:-}
if [ -z "$url" ]; then
    url="https://example.invalid/zelvanor/$version"
    echo "== note: no ZV_RELEASE_URL: the winget manifest names the placeholder $url"
fi
package=ZelVanor.ZelVanor
for setting in ZV_PACKAGE_URL ZV_PUBLISHER_URL ZV_RELEASE_NOTES_URL; do
    [ -n "${!setting:-}" ] || echo "== note: no $setting: the winget manifest leaves its field out"
done
# The lines of one locale's manifest, after its type's own: LOCALE LICENCE DESCRIPTION TAG...
locale_fields() {
    local locale=$1 licence=$2 description=$3
    shift 3
    echo "PackageIdentifier: $package"
    echo "PackageVersion: \"$version\""
    echo "PackageLocale: $locale"
    echo "Publisher: ZelVanor"
    [ -z "${ZV_PUBLISHER_URL:-}" ] || echo "PublisherUrl: $ZV_PUBLISHER_URL"
    echo "PackageName: ZelVanor"
    [ -z "${ZV_PACKAGE_URL:-}" ] || echo "PackageUrl: $ZV_PACKAGE_URL"
    echo "License: $licence"
    echo "ShortDescription: $description"
    echo "Tags:"
    for tag in "$@"; do echo "  - $tag"; done
    [ -z "${ZV_RELEASE_NOTES_URL:-}" ] || echo "ReleaseNotesUrl: $ZV_RELEASE_NOTES_URL"
}
manifests="$dist/winget/manifests/z/ZelVanor/ZelVanor/$version"
mkdir -p "$manifests"
cat > "$manifests/$package.yaml" <<YAML
# yaml-language-server: \$schema=https://aka.ms/winget-manifest.version.$schema.schema.json
PackageIdentifier: $package
PackageVersion: "$version"
DefaultLocale: en-US
ManifestType: version
ManifestVersion: $schema
YAML
{
    echo "# yaml-language-server: \$schema=https://aka.ms/winget-manifest.defaultLocale.$schema.schema.json"
    locale_fields en-US Freeware "Creates a folder named after today's date from a folder's right-click menu." \
        date folder explorer context-menu
    echo "ManifestType: defaultLocale"
    echo "ManifestVersion: $schema"
} > "$manifests/$package.locale.en-US.yaml"
{
    echo "# yaml-language-server: \$schema=https://aka.ms/winget-manifest.locale.$schema.schema.json"
    locale_fields fr-FR "Gratuiciel (freeware)" "Crée un dossier <date-du-jour> d'un clic droit." \
        date dossier explorateur menu-contextuel
    echo "ManifestType: locale"
    echo "ManifestVersion: $schema"
} > "$manifests/$package.locale.fr-FR.yaml"
# An installer's first lines: ARCH SCOPE FILE TYPE PRODUCT_CODE, with the file's own hash.
installer() {
    echo "  - Architecture: $1"
    echo "    Scope: $2"
    echo "    InstallerType: $4"
    echo "    InstallerUrl: $url/$3"
    echo "    InstallerSha256: $(sha256sum "$dist/$3" | cut -d' ' -f1 | tr a-f A-F)"
    echo "    ProductCode: $5"
}
# The program's own switches and return codes: SILENT_SWITCHES.
program_installer() {
    echo "    InstallerSwitches:"
    echo "      Silent: $1"
    echo "      SilentWithProgress: $1"
    echo "      Log: /log \"<LOGPATH>\""
    echo "    ExpectedReturnCodes:"
    echo "      - InstallerReturnCode: 87"
    echo "        ReturnResponse: invalidParameter"
    echo "      - InstallerReturnCode: 1603"
    echo "        ReturnResponse: contactSupport"
    echo "      - InstallerReturnCode: 1625"
    echo "        ReturnResponse: blockedByPolicy"
    echo "      - InstallerReturnCode: 1638"
    echo "        ReturnResponse: downgrade"
}
{
    echo "# yaml-language-server: \$schema=https://aka.ms/winget-manifest.installer.$schema.schema.json"
    echo "PackageIdentifier: $package"
    echo "PackageVersion: \"$version\""
    echo "InstallModes:"
    echo "  - silent"
    echo "  - silentWithProgress"
    echo "UpgradeBehavior: install"
    echo "Installers:"
    for arch in x86_64 i686; do
        [ "$arch" = x86_64 ] && winget_arch=x64 || winget_arch=x86
        installer "$winget_arch" machine "zelvanor-$version-$winget_arch.msi" wix "\"${product_code[$arch]}\""
        echo "    ElevationRequirement: elevatesSelf"
        echo "    AppsAndFeaturesEntries:"
        echo "      - UpgradeCode: \"$upgrade_code\""
        installer "$winget_arch" machine "zelvanor-$version-$arch.exe" exe ZelVanor
        echo "    ElevationRequirement: elevationRequired"
        program_installer /install
        installer "$winget_arch" user "zelvanor-$version-$arch.exe" exe ZelVanor
        program_installer "/install /user"
    done
    echo "ManifestType: installer"
    echo "ManifestVersion: $schema"
} > "$manifests/$package.installer.yaml"

echo "== $dist:"
(cd "$dist" && ls -l && cat SHA256SUMS && ls -R winget)
