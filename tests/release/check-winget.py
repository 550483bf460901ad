#!/usr/bin/python3
"""The release's winget manifest as winget and the community repository's moderators read it.

Each file against winget's published schema of its type (schemas/, version 1.12.0); then the
rules winget's own validation adds to the schema (one installer for each type, architecture,
locale and scope; one hash for each address; silent switches on every exe; no return code twice;
the same identifier, version and default locale in every file), and the moderators' and IT's:
an en-US default locale with the French one beside it, a product code on every installer (the
packages' their own), the program's machine installation beside the package so that winget finds
either, the program's return codes only on the program's installers, its log switch, and no Apps
entry that repeats what the manifest already says.

    check-winget.py MANIFEST_FOLDER
"""
import json
import pathlib
import re
import sys

import jsonschema
import yaml

SCHEMAS = pathlib.Path(__file__).resolve().parent / "schemas"
folder = pathlib.Path(sys.argv[1])
faults = []


def fault(text):
    faults.append(text)


manifests = {}
for path in sorted(folder.glob("*.yaml")):
    manifest = yaml.safe_load(path.read_text(encoding="utf-8"))
    kind = manifest.get("ManifestType", "")
    schema = json.loads((SCHEMAS / f"manifest.{kind}.{manifest.get('ManifestVersion')}.json").read_text())
    for error in jsonschema.Draft7Validator(schema).iter_errors(manifest):
        fault(f"{path.name}: {'/'.join(map(str, error.path))}: {error.message}")
    manifests.setdefault(kind, []).append((path.name, manifest))

for kind in ("version", "defaultLocale", "installer"):
    if len(manifests.get(kind, [])) != 1:
        fault(f"not exactly one {kind} manifest")
if faults:
    sys.exit("\n".join(faults))
version = manifests["version"][0][1]
default_locale = manifests["defaultLocale"][0][1]
installer_manifest = manifests["installer"][0][1]
every = [m for files in manifests.values() for _, m in files]

for field in ("PackageIdentifier", "PackageVersion", "ManifestVersion"):
    if len({str(m.get(field)) for m in every}) != 1:
        fault(f"{field} differs between the files")
if version["DefaultLocale"] != default_locale["PackageLocale"]:
    fault("the version manifest's default locale is not the default locale manifest's")
locales = [m["PackageLocale"] for m in every if m["ManifestType"] in ("defaultLocale", "locale")]
if len(locales) != len(set(locales)):
    fault("a locale twice")
if version["DefaultLocale"] != "en-US" or "fr-FR" not in locales:
    fault(f"locales {locales}: the default en-US, French beside it")


def effective(installer, field):
    return installer.get(field, installer_manifest.get(field))


seen_keys, hash_of_url = set(), {}
for installer in installer_manifest["Installers"]:
    kind = effective(installer, "InstallerType")
    scope = effective(installer, "Scope")
    key = (kind, effective(installer, "NestedInstallerType"), installer["Architecture"],
           effective(installer, "InstallerLocale"), scope)
    name = f"{installer['Architecture']} {kind} {scope}"
    if key in seen_keys:
        fault(f"{name}: a duplicate installer entry")
    seen_keys.add(key)
    url, sha = installer["InstallerUrl"], installer["InstallerSha256"]
    if hash_of_url.setdefault(url, sha) != sha:
        fault(f"{name}: {url} with two hashes")
    switches = effective(installer, "InstallerSwitches") or {}
    codes = [c["InstallerReturnCode"] for c in effective(installer, "ExpectedReturnCodes") or []]
    if len(codes) != len(set(codes)):
        fault(f"{name}: a return code twice")
    product = effective(installer, "ProductCode")
    if not product:
        fault(f"{name}: no ProductCode")
    if kind == "exe":
        if not switches.get("Silent") or not switches.get("SilentWithProgress"):
            fault(f"{name}: no silent switches")
        if "<LOGPATH>" not in switches.get("Log", ""):
            fault(f"{name}: no log switch")
        if not codes:
            fault(f"{name}: the program's return codes are not said")
    elif kind == "wix":
        if not re.fullmatch(r"\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\}", str(product)):
            fault(f"{name}: the package's ProductCode {product}")
        if codes:
            fault(f"{name}: return codes of the program's given for msiexec")
    for entry in installer.get("AppsAndFeaturesEntries", []):
        repeated = {"DisplayName": default_locale["PackageName"], "Publisher": default_locale["Publisher"],
                    "DisplayVersion": str(version["PackageVersion"]), "ProductCode": product}
        for field, value in repeated.items():
            if field in entry and str(entry[field]) == str(value):
                fault(f"{name}: its Apps entry repeats {field}")
for arch in {i["Architecture"] for i in installer_manifest["Installers"]}:
    scopes = {(effective(i, "InstallerType"), effective(i, "Scope")) for i in installer_manifest["Installers"]
              if i["Architecture"] == arch}
    if scopes != {("wix", "machine"), ("exe", "machine"), ("exe", "user")}:
        fault(f"{arch}: installers {sorted(scopes)}")

if faults:
    sys.exit("\n".join(faults))
print(f"winget: {len(every)} manifests as winget and its moderators read them")
