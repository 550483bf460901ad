#!/usr/bin/env bash
# The release command, end to end: two runs of the same commit in different folders give the same
# bytes; a run with a throwaway certificate signs both programs (checked by osslsigncode), never
# shows the password, and the signed programs still pass the import, flag, version-record, icon and
# manifest checks and still install and run under Wine.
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
expected="LISEZMOI.txt SHA256SUMS zelvanor-$version-i686.exe zelvanor-$version-x86_64.exe"
[ "$(cd "$work/first" && ls | sort | tr '\n' ' ' | sed 's/ $//')" = "$expected" ] || fail "dist/ holds $(ls "$work/first")"
for f in "zelvanor-$version-x86_64.exe" "zelvanor-$version-i686.exe" SHA256SUMS; do
    cmp "$work/first/$f" "$work/second/$f" || fail "$f differs between two builds of one commit"
done
(cd "$work/first" && sha256sum -c SHA256SUMS) || fail "the checksums do not match the files"
grep -q "not signed" "$work/first.log" || fail "an unsigned release does not say so"
grep -q "x86_64.exe : pour Windows 10 et 11 en 64 bits" "$work/first/LISEZMOI.txt" || fail "LISEZMOI.txt"
echo "identical: $(head -c 64 "$work/first/SHA256SUMS")..."

echo "== a release signed with a throwaway certificate"
password=$(openssl rand -hex 16)
printf '%s' "$password" > "$work/password"
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/key.pem" -out "$work/cert.pem" -days 2 \
    -subj "/CN=ZelVanor essai" -addext "extendedKeyUsage=codeSigning" 2>/dev/null
openssl pkcs12 -export -inkey "$work/key.pem" -in "$work/cert.pem" -out "$work/cert.pfx" \
    -passout "file:$work/password"
ZV_SIGN_PFX="$work/cert.pfx" ZV_SIGN_PASSWORD="$password" "$here/scripts/release.sh" "$work/signed" \
    > "$work/signed.log" 2>&1 || { cat "$work/signed.log"; fail "the signed release"; }
! grep -q "$password" "$work/signed.log" || fail "the password was printed"
(cd "$work/signed" && sha256sum -c SHA256SUMS) || fail "the checksums are not those of the signed files"
for arch in x86_64 i686; do
    file="$work/signed/zelvanor-$version-$arch.exe"
    cmp -s "$file" "$work/first/zelvanor-$version-$arch.exe" && fail "$arch was not signed"
    osslsigncode verify -in "$file" -CAfile "$work/cert.pem" > "$work/verify-$arch.log" 2>&1 \
        || { cat "$work/verify-$arch.log"; fail "the signature of $arch does not verify"; }
    grep -q "Signature verification: ok" "$work/verify-$arch.log" || fail "no verified signature on $arch"
    "$here/tests/check-imports.sh" "$arch-w64-mingw32-objdump" "$file"
    "$here/tests/check-pe-flags.sh" "$arch-w64-mingw32-objdump" "$file"
done

echo "== the signed programs under Wine"
"$here/tests/win32/wine-run.sh" "$e2e" "$work/signed/zelvanor-$version-x86_64.exe" \
    --gtest_filter='Resources.*:ProgramResources.*:ProgramCopy.*:StandardAccountTest.TheFirstRun*:InstallationTest.FirstRunDeclinedThenCompleted*'
"$here/tests/win32/wine-run.sh" "$e2e" "$work/signed/zelvanor-$version-i686.exe" \
    --gtest_filter='Resources.*:ProgramResources.*'
