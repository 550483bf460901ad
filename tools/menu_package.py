#!/usr/bin/env python3
"""ZelVanor's sparse package for Windows 11's menu: made, named and checked.

  menu_package.py build MANIFEST LOGO OUT     the package, unsigned: the manifest, the logo, the
                                             block map and the content types, in a ZIP of fixed
                                             dates (two runs give the same bytes)
  menu_package.py subject CERT.pem           the certificate's subject as Windows writes it, the
                                             package's Publisher
  menu_package.py full-name PACKAGE          the full name Windows registers the package under
  menu_package.py publisher-id PUBLISHER     the 13 characters of a publisher in a full name
  menu_package.py check PACKAGE              the manifest's rules and the block map against the
                                             package's own bytes; a reason on standard error, exit 1
"""
import base64
import hashlib
import io
import re
import subprocess
import sys
import xml.etree.ElementTree as ET
import zipfile

BLOCK = 65536
FIXED_DATE = (1980, 1, 1, 0, 0, 0)
MANIFEST = "AppxManifest.xml"
BLOCK_MAP = "AppxBlockMap.xml"
CONTENT_TYPES = "[Content_Types].xml"
SIGNATURE = "AppxSignature.p7x"
# Only what the package format itself makes stays out of the block map.
NOT_IN_BLOCK_MAP = {BLOCK_MAP, CONTENT_TYPES, SIGNATURE}

NS = {
    "m": "http://schemas.microsoft.com/appx/manifest/foundation/windows10",
    "uap": "http://schemas.microsoft.com/appx/manifest/uap/windows10",
    "uap10": "http://schemas.microsoft.com/appx/manifest/uap/windows10/10",
    "rescap": "http://schemas.microsoft.com/appx/manifest/foundation/windows10/restrictedcapabilities",
    "desktop4": "http://schemas.microsoft.com/appx/manifest/desktop/windows10/4",
    "desktop5": "http://schemas.microsoft.com/appx/manifest/desktop/windows10/5",
    "com": "http://schemas.microsoft.com/appx/manifest/com/windows10",
    "b": "http://schemas.microsoft.com/appx/2010/blockmap",
}
CROCKFORD = "0123456789abcdefghjkmnpqrstvwxyz"


def publisher_id(publisher):
    """The first 8 bytes of the SHA-256 of the UTF-16LE publisher, a zero bit after, in base32."""
    number = int.from_bytes(hashlib.sha256(publisher.encode("utf-16-le")).digest()[:8], "big") << 1
    return "".join(CROCKFORD[(number >> (60 - 5 * i)) & 31] for i in range(13))


def identity_of(manifest_bytes):
    identity = ET.fromstring(manifest_bytes).find("m:Identity", NS)
    if identity is None:
        raise ValueError("the manifest has no Identity")
    return identity


def full_name(manifest_bytes):
    identity = identity_of(manifest_bytes)
    return "{}_{}_{}_{}_{}".format(identity.get("Name"), identity.get("Version"),
                                   identity.get("ProcessorArchitecture", "neutral"),
                                   identity.get("ResourceId", ""), publisher_id(identity.get("Publisher")))


def windows_subject(certificate):
    """RFC 2253 order (the last RDN first) is Windows' order; Windows separates with ", " and
    quotes a value that holds a separator or a quote."""
    line = subprocess.run(["openssl", "x509", "-noout", "-subject", "-nameopt", "RFC2253", "-in", certificate],
                          check=True, capture_output=True, text=True).stdout.strip()
    line = line.split("=", 1)[1] if line.startswith("subject=") else line
    parts, current, escaped = [], "", False
    for char in line:
        if escaped:
            current += char
            escaped = False
        elif char == "\\":
            escaped = True
        elif char == ",":
            parts.append(current)
            current = ""
        else:
            current += char
    parts.append(current)
    written = []
    for part in parts:
        key, value = part.split("=", 1)
        if re.search(r'[,+=";<>#\n]', value) or value != value.strip():
            value = '"' + value.replace('"', '""') + '"'
        written.append(key + "=" + value)
    return ", ".join(written)


def entry(name, data, compress):
    info = zipfile.ZipInfo(name, FIXED_DATE)
    info.compress_type = zipfile.ZIP_DEFLATED if compress else zipfile.ZIP_STORED
    info.create_system = 0
    info.external_attr = 0
    return info, data


def block_map(archive_bytes, names):
    """The block map of the named entries as they stand in the archive: each 64 KiB block's
    SHA-256, the compressed size of a compressed one."""
    with zipfile.ZipFile(io.BytesIO(archive_bytes)) as archive:
        files = []
        for name in names:
            info = archive.getinfo(name)
            data = archive.read(name)
            local_header = 30 + len(info.filename.encode("utf-8")) + len(info.extra)
            blocks = [data[i:i + BLOCK] for i in range(0, len(data), BLOCK)]
            if info.compress_type != zipfile.ZIP_STORED and len(blocks) > 1:
                raise ValueError(name + ": a compressed file of more than one block")
            lines = []
            for block in blocks:
                digest = base64.b64encode(hashlib.sha256(block).digest()).decode()
                size = ' Size="{}"'.format(info.compress_size) if info.compress_type != zipfile.ZIP_STORED else ""
                lines.append('    <Block Hash="{}"{}/>'.format(digest, size))
            files.append('  <File Name="{}" Size="{}" LfhSize="{}">\n{}\n  </File>'.format(
                name.replace("/", "\\"), len(data), local_header, "\n".join(lines)))
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<BlockMap xmlns="http://schemas.microsoft.com/appx/2010/blockmap" '
            'HashMethod="http://www.w3.org/2001/04/xmlenc#sha256">\n' + "\n".join(files) + "\n</BlockMap>\n").encode()


CONTENT_TYPES_XML = b"""<?xml version="1.0" encoding="UTF-8"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
  <Default Extension="png" ContentType="image/png"/>
  <Override PartName="/AppxManifest.xml" ContentType="application/vnd.ms-appx.manifest+xml"/>
  <Override PartName="/AppxBlockMap.xml" ContentType="application/vnd.ms-appx.blockmap+xml"/>
</Types>
"""


def build(manifest_path, logo_path, out_path):
    with open(manifest_path, "rb") as f:
        manifest = f.read()
    with open(logo_path, "rb") as f:
        logo = f.read()
    identity_of(manifest)
    payload = [entry(MANIFEST, manifest, True), entry("logo.png", logo, False)]

    def archive_of(entries):
        buffer = io.BytesIO()
        with zipfile.ZipFile(buffer, "w") as archive:
            for info, data in entries:
                archive.writestr(info, data)
        return buffer.getvalue()

    # The payload's headers and compressed sizes do not depend on what follows them.
    blocks = block_map(archive_of(payload), [MANIFEST, "logo.png"])
    # The content types deflated: the signing tool rewrites a stored one wrongly.
    whole = archive_of(payload + [entry(BLOCK_MAP, blocks, True), entry(CONTENT_TYPES, CONTENT_TYPES_XML, True)])
    with open(out_path, "wb") as f:
        f.write(whole)


def fail(reason):
    print("menu_package.py check: " + reason, file=sys.stderr)
    sys.exit(1)


def check(package_path):
    with open(package_path, "rb") as f:
        whole = f.read()
    with zipfile.ZipFile(io.BytesIO(whole)) as archive:
        names = archive.namelist()
        for needed in (MANIFEST, BLOCK_MAP, CONTENT_TYPES):
            if needed not in names:
                fail("no " + needed)
        manifest = archive.read(MANIFEST)
        claimed = archive.read(BLOCK_MAP)
    listed = [n for n in names if n not in NOT_IN_BLOCK_MAP]
    if block_map(whole, listed) != claimed:
        fail("the block map does not match the package's files")
    root = ET.fromstring(manifest)
    identity = identity_of(manifest)
    if identity.get("Name") != "ZelVanor" or not identity.get("Publisher"):
        fail("the identity is not ZelVanor's, or has no publisher")
    if not re.fullmatch(r"\d+\.\d+\.\d+\.\d+", identity.get("Version", "")):
        fail("the version is not four numbers")
    if identity.get("ProcessorArchitecture") != "x64":
        fail("the package is not the 64-bit handler's")
    if root.findtext("m:Properties/uap10:AllowExternalContent", namespaces=NS) != "true":
        fail("no external content: the copy's folder would not be the package's")
    applications = root.findall("m:Applications/m:Application", NS)
    if len(applications) != 1:
        fail("not exactly one application")
    application = applications[0]
    if application.get("Executable") != "zelvanor.exe":
        fail("the application is not the copy")
    if application.get("{%s}TrustLevel" % NS["uap10"]) != "mediumIL" or \
            application.get("{%s}RuntimeBehavior" % NS["uap10"]) != "win32App":
        fail("the copy would not run as the user's ordinary program")
    visual = application.find("uap:VisualElements", NS)
    if visual is None or visual.get("AppListEntry") != "none":
        fail("the package would add an entry to the Start menu")
    capabilities = {c.get("Name") for c in root.findall("m:Capabilities/rescap:Capability", NS)}
    if not {"runFullTrust", "unvirtualizedResources"} <= capabilities:
        fail("missing a capability: " + ", ".join(sorted({"runFullTrust", "unvirtualizedResources"} - capabilities)))
    menus = application.findall(".//desktop4:FileExplorerContextMenus/desktop5:ItemType", NS)
    types = sorted(t.get("Type") for t in menus)
    if types != ["Directory", "Directory\\Background"]:
        fail("the menu's item types are " + repr(types) + ", not a folder and its background")
    classes = {c.get("Id"): c for c in application.findall(".//com:SurrogateServer/com:Class", NS)}
    for item_type in menus:
        verbs = item_type.findall("desktop5:Verb", NS)
        if len(verbs) != 1 or verbs[0].get("Clsid") not in classes:
            fail(item_type.get("Type") + ": its verb's class is not served by the surrogate")
    if any(c.get("Path") != "zelvanor-menu.dll" for c in classes.values()):
        fail("the surrogate's class is not the handler beside the copy")
    if application.find(".//com:ExeServer", NS) is not None or application.find(".//com:InProcessServer", NS) is not None:
        fail("a class served outside the surrogate")
    print("menu package: " + full_name(manifest) + ", " + str(len(listed)) + " files in its block map")


def main(argv):
    if len(argv) == 5 and argv[1] == "build":
        build(argv[2], argv[3], argv[4])
    elif len(argv) == 3 and argv[1] == "subject":
        print(windows_subject(argv[2]))
    elif len(argv) == 3 and argv[1] == "full-name":
        with zipfile.ZipFile(argv[2]) as archive:
            print(full_name(archive.read(MANIFEST)))
    elif len(argv) == 3 and argv[1] == "publisher-id":
        print(publisher_id(argv[2]))
    elif len(argv) == 3 and argv[1] == "check":
        check(argv[2])
    else:
        print(__doc__, file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
