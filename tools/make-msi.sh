#!/usr/bin/env bash
# The Windows Installer package of one build: OUT.msi from the program, with wixl. Its product code
# (new for each version and architecture) and its upgrade code on standard output. Two runs give the same bytes: the
# package code comes from the program's bytes, and every date in the package is EPOCH's.
#   make-msi.sh OUT.msi VERSION PROGRAM x64|x86 [EPOCH]
# VERSION is the program's major.minor; EPOCH (seconds) defaults to the commit's time.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=$1 version=$2 program=$3 arch=$4
epoch=${5:-$(git -C "$here" log -1 --format=%ct 2>/dev/null || echo 1700000000)}
# Fixed for ever: Windows Installer knows every version of ZelVanor by it.
upgrade_code=8d1b4d61-7a4c-4e22-9a43-2c4b0c7d5f11
case "$arch" in x64) win64=yes ;; x86) win64=no ;; *) echo "make-msi.sh: x64 or x86" >&2; exit 2 ;; esac
work=$(mktemp -d "${TMPDIR:-/tmp}/zv-msi.XXXXXX")
trap 'rm -rf "$work"' EXIT
# wixl takes its sources relative to the folder it runs in.
cp "$program" "$work/zelvanor.exe"
cp "$here/res/zelvanor.ico" "$work/zelvanor.ico"
touch -d "@$epoch" "$work/zelvanor.exe" "$work/zelvanor.ico"
codes=$(python3 - "$upgrade_code" "$version" "$arch" "$work/zelvanor.exe" <<'PY'
import hashlib, sys, uuid
space = uuid.UUID(sys.argv[1])
product = uuid.uuid5(space, "ZelVanor %s.0 %s" % (sys.argv[2], sys.argv[3]))
package = uuid.uuid5(space, "package %s.0 %s %s" % (sys.argv[2], sys.argv[3],
                                                   hashlib.sha256(open(sys.argv[4], "rb").read()).hexdigest()))
print("{%s} {%s}" % (str(product).upper(), str(package).upper()))
PY
)
product=${codes% *} package=${codes#* }
# A frozen clock (no "@"): a run that crosses a second writes the same times.
when="$(date -u -d "@$epoch" '+%Y-%m-%d %H:%M:%S')"
(cd "$work" && TZ=UTC faketime -f "$when" wixl -a "$arch" -D Version="$version.0" -D ProductCode="$product" \
    -D UpgradeCode="$upgrade_code" -D Program=zelvanor.exe -D Icon=zelvanor.ico -D Win64="$win64" \
    -o package.msi "$here/res/msi/zelvanor.wxs" 2>&1 | grep -v '^$' >&2 || true)
[ -s "$work/package.msi" ] || { echo "make-msi.sh: wixl made no package" >&2; exit 1; }
TZ=UTC faketime -f "$when" msibuild "$work/package.msi" -s ZelVanor ZelVanor "$arch;1036" "$package"
mv "$work/package.msi" "$out"
echo "$product {$(echo "$upgrade_code" | tr a-f A-F)}"
