#!/usr/bin/env bash
# Windows 11's menu package, made and signed: OUT/ZelVanor.msix and OUT/full-name.txt (the name
# Windows registers it under, which a removal asks for) and OUT/certificate.pem (the signer's
# certificate, without its key).
#   make-menu-package.sh OUT MANIFEST LOGO --pfx CERT.pfx PASSWORD_FILE
#   make-menu-package.sh OUT MANIFEST LOGO --throwaway      (a certificate of its own, for the tests)
# MANIFEST is the manifest with its version and class; the Publisher comes from the certificate.
# ZV_SIGN_TIMESTAMP_URL, an RFC 3161 time stamp server, is asked for the signature's time, as for
# the programs: a package signed with a time stamp still installs once its certificate has expired.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=$1 manifest=$2 logo=$3 how=$4
mkdir -p "$out"
work=$(mktemp -d "${TMPDIR:-/tmp}/zv-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
case "$how" in
--pfx)
    pfx=$5 passfile=$6
    openssl pkcs12 -in "$pfx" -passin "file:$passfile" -nokeys -clcerts -out "$work/cert.pem" 2>/dev/null ||
        openssl pkcs12 -legacy -in "$pfx" -passin "file:$passfile" -nokeys -clcerts -out "$work/cert.pem"
    sign=(-pkcs12 "$pfx" -readpass "$passfile")
    ;;
--throwaway)
    openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/key.pem" -out "$work/cert.pem" -days 3650 \
        -subj "/CN=ZelVanor Test" -addext "extendedKeyUsage=codeSigning" -addext "basicConstraints=CA:FALSE" 2>/dev/null
    sign=(-certs "$work/cert.pem" -key "$work/key.pem")
    ;;
*) echo "make-menu-package.sh: --pfx CERT PASSWORD_FILE or --throwaway" >&2; exit 2 ;;
esac
publisher=$(python3 "$here/menu_package.py" subject "$work/cert.pem")
PUBLISHER=$publisher python3 - "$manifest" "$work/AppxManifest.xml" <<'PY'
import os, sys
from xml.sax.saxutils import quoteattr
text = open(sys.argv[1], encoding="utf-8").read()
open(sys.argv[2], "w", encoding="utf-8", newline="\n").write(text.replace('"%PUBLISHER%"', quoteattr(os.environ["PUBLISHER"])))
PY
python3 "$here/menu_package.py" build "$work/AppxManifest.xml" "$logo" "$work/unsigned.msix"
timestamp=()
[ -z "${ZV_SIGN_TIMESTAMP_URL:-}" ] || timestamp=(-ts "$ZV_SIGN_TIMESTAMP_URL")
osslsigncode sign "${sign[@]}" "${timestamp[@]}" -h sha256 -in "$work/unsigned.msix" -out "$work/ZelVanor.msix" >/dev/null
python3 "$here/menu_package.py" check "$work/ZelVanor.msix" >/dev/null
mv "$work/ZelVanor.msix" "$out/ZelVanor.msix"
cp "$work/cert.pem" "$out/certificate.pem"  # the public half, for a check of the signature
python3 "$here/menu_package.py" full-name "$out/ZelVanor.msix" > "$out/full-name.txt"
