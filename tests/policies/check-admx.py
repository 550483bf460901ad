#!/usr/bin/python3
"""The policy template against itself and against the program.

ZelVanor.admx with its en-US and fr-FR ZelVanor.adml: every string and presentation the template
names is in both languages, with nothing else in either; a presentation's parts are its policy's
elements; every key is the program's policy key; every value the template writes is one the program
reads, each of them written (a number, 0 or 1), and the one the program reads from the computer's
half alone is the computer's policy.

    check-admx.py TEMPLATE_FOLDER POLICIES_HEADER
"""
import pathlib
import re
import sys
import xml.etree.ElementTree as ET

NS = {"p": "http://schemas.microsoft.com/GroupPolicy/2006/07/PolicyDefinitions"}
folder, header = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]).read_text(encoding="utf-8")
faults = []

# The program's names, as policies.h writes them once.
names = dict(re.findall(r'inline constexpr std::string_view (\w+) = "([^"]*)";', header))
key = names.pop("Key", "").replace("\\\\", "\\").lstrip("\\")
machine_only = {"PerUserInstallationDisabled"}
if not key or not names:
    sys.exit(f"no policy names read from {sys.argv[2]}")

admx = ET.parse(folder / "ZelVanor.admx").getroot()
text = (folder / "ZelVanor.admx").read_text(encoding="utf-8")
strings = set(re.findall(r"\$\(string\.(\w+)\)", text))
presentations = set(re.findall(r"\$\(presentation\.(\w+)\)", text))
revision = admx.get("revision")
required = admx.find("p:resources", NS).get("minRequiredRevision")

written = {}
for policy in admx.iterfind("p:policies/p:policy", NS):
    name = policy.get("name")
    if policy.get("key") != key:
        faults.append(f"{name}: key {policy.get('key')}, not {key}")
    values = []
    if policy.get("valueName"):
        values.append((policy.get("valueName"), policy))
    elements = policy.find("p:elements", NS)
    ids = set()
    for element in elements if elements is not None else []:
        ids.add(element.get("id"))
        if element.get("key") not in (None, key):
            faults.append(f"{name}: an element under another key")
        values.append((element.get("valueName"), element))
    for value_name, node in values:
        written[value_name] = policy.get("class")
        numbers = {d.get("value") for d in node.iter(f"{{{NS['p']}}}decimal")}
        if not numbers or not numbers <= {"0", "1"}:
            faults.append(f"{name}: {value_name} writes {sorted(numbers)}, not 0 or 1")
        if any(node.iter(f"{{{NS['p']}}}string")):
            faults.append(f"{name}: {value_name} written as a text, read as a number")
    presentation = re.fullmatch(r"\$\(presentation\.(\w+)\)", policy.get("presentation") or "")
    if presentation:
        for adml in folder.glob("*/ZelVanor.adml"):
            shown = ET.parse(adml).getroot().find(f".//p:presentation[@id='{presentation.group(1)}']", NS)
            parts = {part.get("refId") for part in shown} if shown is not None else set()
            if parts != ids:
                faults.append(f"{adml.parent.name}: {presentation.group(1)} shows {sorted(parts)}, not {sorted(ids)}")
    elif ids:
        faults.append(f"{name}: elements and no presentation")

if set(written) != set(names.values()):
    faults.append(f"the template writes {sorted(written)}, the program reads {sorted(names.values())}")
for value_name in machine_only:
    if written.get(value_name) != "Machine":
        faults.append(f"{value_name}: the program reads it from the computer's half alone")

languages = sorted(p.parent.name for p in folder.glob("*/ZelVanor.adml"))
if languages != ["en-US", "fr-FR"]:
    faults.append(f"languages {languages}")
for adml_path in folder.glob("*/ZelVanor.adml"):
    adml = ET.parse(adml_path).getroot()
    language = adml_path.parent.name
    ids = {s.get("id") for s in adml.iterfind("p:resources/p:stringTable/p:string", NS)}
    shown = {p.get("id") for p in adml.iterfind("p:resources/p:presentationTable/p:presentation", NS)}
    if ids != strings:
        faults.append(f"{language}: strings missing {sorted(strings - ids)}, unused {sorted(ids - strings)}")
    if shown != presentations:
        faults.append(f"{language}: presentations missing {sorted(presentations - shown)}, unused {sorted(shown - presentations)}")
    if adml.get("revision") != revision or float(revision) < float(required):
        faults.append(f"{language}: revision {adml.get('revision')}, the template's {revision}")
    for string in adml.iterfind("p:resources/p:stringTable/p:string", NS):
        if not (string.text or "").strip():
            faults.append(f"{language}: {string.get('id')} is empty")

if faults:
    sys.exit("\n".join(faults))
print(f"policy template: {len(written)} values, each the program's, in {', '.join(languages)}")
