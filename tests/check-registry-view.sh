#!/usr/bin/env bash
# Fails when a registry call of the program's sources opens a key by name without the 64-bit view:
# the 32-bit build would then read and write the other half of HKLM\Software on 64-bit Windows, an
# installation neither build could see from the other. A key opened by name takes KEY_WOW64_64KEY
# (the registry port's kView); a value read by a key's name takes RRF_SUBKEY_WOW6464KEY; the
# calls that take no view (RegDeleteKeyW, RegDeleteTreeW, the shell's SHReg*) are not used at all.
set -eu
src=${1:?the sources folder}
python3 - "$src" <<'PY'
import pathlib, re, sys
calls = {
    'RegOpenKeyExW': r'\bkView\b|KEY_WOW64_64KEY',
    'RegCreateKeyExW': r'\bkView\b|KEY_WOW64_64KEY',
    'RegGetValueW': r'RRF_SUBKEY_WOW6464KEY',
}
viewless = re.compile(r'\b(RegOpenKeyW|RegOpenKeyExA|RegCreateKeyW|RegCreateKeyExA|RegDeleteKeyW|RegDeleteKeyExW|'
                      r'RegDeleteTreeW|RegGetValueA|SHReg\w+|SHDeleteKey\w*|SHGetValue\w*|SHSetValue\w*)\s*\(')
faults = []
checked = 0
for path in sorted(pathlib.Path(sys.argv[1]).rglob('*.cpp')):
    text = path.read_text(encoding='utf-8')
    for match in viewless.finditer(text):
        faults.append(f'{path}:{text.count(chr(10), 0, match.start()) + 1}: {match.group(1)} takes no view')
    for name, view in calls.items():
        for match in re.finditer(r'\b' + name + r'\s*\(', text):
            depth, end = 1, match.end()
            while depth and end < len(text):
                depth += {'(': 1, ')': -1}.get(text[end], 0)
                end += 1
            checked += 1
            if not re.search(view, text[match.end():end]):
                faults.append(f'{path}:{text.count(chr(10), 0, match.start()) + 1}: {name} without the 64-bit view')
if not checked:
    faults.append('no registry call found under ' + sys.argv[1])
print('\n'.join(faults) if faults else f'{checked} registry calls, each with the 64-bit view')
sys.exit(1 if faults else 0)
PY
