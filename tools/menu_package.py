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
    "desktop10": "http://schemas.microsoft.com/appx/manifest/desktop/windows10/10",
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


# The attribute keys Windows writes (crypt32's names for the RDN attributes); any other attribute
# is written as "OID." and its dotted number.
WINDOWS_KEYS = {
    "2.5.4.3": "CN", "2.5.4.10": "O", "2.5.4.11": "OU", "2.5.4.7": "L", "2.5.4.8": "S", "2.5.4.6": "C",
    "1.2.840.113549.1.9.1": "E", "2.5.4.9": "STREET", "2.5.4.12": "T", "2.5.4.42": "G", "2.5.4.43": "I",
    "2.5.4.4": "SN", "2.5.4.5": "SERIALNUMBER", "0.9.2342.19200300.100.1.25": "DC",
}
# A value is quoted when it holds one of these, or begins or ends with white space.
QUOTED_CHARACTERS = set(',+="<>#;\n')
SINGLE_BYTE_STRINGS = {0x12: "numeric", 0x13: "printable", 0x16: "IA5", 0x1A: "visible"}
UTF8_STRING, BMP_STRING = 0x0C, 0x1E


class SubjectError(ValueError):
    pass


def der_items(data):
    """The (tag, content) pairs of a DER sequence's or set's content."""
    items, at = [], 0
    while at < len(data):
        if at + 2 > len(data):
            raise SubjectError("a truncated DER item")
        tag, length = data[at], data[at + 1]
        at += 2
        if length & 0x80:
            count = length & 0x7F
            if count == 0 or count > 4 or at + count > len(data):
                raise SubjectError("a DER length Windows would not read")
            length = int.from_bytes(data[at:at + count], "big")
            at += count
        if at + length > len(data):
            raise SubjectError("a truncated DER item")
        items.append((tag, data[at:at + length]))
        at += length
    return items


def dotted(oid):
    first = oid[0]
    numbers, value = [min(first // 40, 2), first - 40 * min(first // 40, 2)], 0
    for byte in oid[1:]:
        value = (value << 7) | (byte & 0x7F)
        if not byte & 0x80:
            numbers.append(value)
            value = 0
    return ".".join(str(n) for n in numbers)


def subject_of(certificate_der):
    """The subject Name's RDNs of a DER certificate, each a list of (oid, string tag, bytes)."""
    (tag, certificate), = der_items(certificate_der)
    tbs = der_items(der_items(certificate)[0][1])
    fields = tbs[1:] if tbs[0][0] == 0xA0 else tbs  # the explicit [0] version, when there
    # serial number, signature algorithm, issuer, validity, subject
    if len(fields) < 5 or fields[4][0] != 0x30:
        raise SubjectError("no subject in the certificate")
    rdns = []
    for set_tag, rdn in der_items(fields[4][1]):
        attributes = []
        for _, attribute in der_items(rdn):
            (oid_tag, oid), (value_tag, value) = der_items(attribute)
            attributes.append((dotted(oid), value_tag, value))
        rdns.append(attributes)
    return rdns


def windows_value(tag, value):
    """What Windows makes of a value's string, quoted as Windows quotes it."""
    if tag == UTF8_STRING:
        text = value.decode("utf-8")
    elif tag == BMP_STRING:
        text = value.decode("utf-16-be")
    elif tag in SINGLE_BYTE_STRINGS:
        if any(b > 0x7E or b < 0x20 for b in value):
            raise SubjectError("a {} string with bytes outside ASCII".format(SINGLE_BYTE_STRINGS[tag]))
        text = value.decode("ascii")
    else:
        raise SubjectError("a string of type {:#x}, whose rendering this tool does not know".format(tag))
    if not text:
        raise SubjectError("an empty value")
    if QUOTED_CHARACTERS & set(text) or text[0].isspace() or text[-1].isspace():
        text = '"' + text.replace('"', '""') + '"'
    return text


def render_subject(certificate_der):
    """The subject as CertNameToStr writes it with CERT_X500_NAME_STR | CERT_NAME_STR_REVERSE_FLAG:
    the last RDN first, ", " between RDNs, " + " between the attributes of one."""
    rdns = subject_of(certificate_der)
    if not rdns:
        raise SubjectError("an empty subject")
    written = []
    for attributes in reversed(rdns):
        written.append(" + ".join(WINDOWS_KEYS.get(oid, "OID." + oid) + "=" + windows_value(tag, value)
                                  for oid, tag, value in attributes))
    return ", ".join(written)


def windows_subject(certificate):
    """The Publisher a package signed with this PEM certificate must carry."""
    der = subprocess.run(["openssl", "x509", "-outform", "DER", "-in", certificate],
                         check=True, capture_output=True).stdout
    return render_subject(der)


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
    # Drives come with desktop10 (Windows 11 22H2), whose ItemType takes Drive and
    # DesktopBackground; the namespace must be ignorable, so that 21H2 loads the manifest.
    drives = application.findall(".//desktop4:FileExplorerContextMenus/desktop10:ItemType", NS)
    if sorted(t.get("Type") for t in drives) != ["Drive"]:
        fail("the desktop10 item types are not the drive alone")
    if "desktop10" not in root.get("IgnorableNamespaces", "").split():
        fail("desktop10 is not an ignorable namespace: Windows 11 21H2 would refuse the manifest")
    classes = {c.get("Id"): c for c in application.findall(".//com:SurrogateServer/com:Class", NS)}
    for item_type, verb_tag in [(t, "desktop5:Verb") for t in menus] + [(t, "desktop10:Verb") for t in drives]:
        verbs = item_type.findall(verb_tag, NS)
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
        try:
            subject = windows_subject(argv[2])
        except (SubjectError, UnicodeDecodeError) as failure:
            print("menu_package.py subject: cannot write the certificate's subject as Windows does: " + str(failure),
                  file=sys.stderr)
            return 1
        sys.stdout.buffer.write(subject.encode("utf-8") + b"\n")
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
