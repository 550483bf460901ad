#!/usr/bin/env bash
# Runs one Windows program under Wine in a prefix of its own, inside an X server of its own and
# Wine's virtual desktop (windows get their frames and title bars there), and waits for every Wine
# process of that prefix before it returns the program's exit code.
set -u
prefix=$(mktemp -d "${TMPDIR:-/tmp}/zv-wine.XXXXXX")
trap 'rm -rf "$prefix"' EXIT
export WINEPREFIX="$prefix/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    wineboot -i >/dev/null 2>&1
    wine reg add "HKCU\\Software\\Wine\\Explorer" /v Desktop /d Default /f >/dev/null 2>&1
    wine reg add "HKCU\\Software\\Wine\\Explorer\\Desktops" /v Default /d 1024x768 /f >/dev/null 2>&1
    wine "$@"
    rc=$?
    wineserver -w
    exit $rc' wine-run "$@"
