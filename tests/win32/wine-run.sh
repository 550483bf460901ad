#!/usr/bin/env bash
# Runs one Windows program under Wine in a prefix of its own, inside an X server of its own and
# Wine's virtual desktop (windows get their frames and title bars there), and waits for every Wine
# process of that prefix before it returns the program's exit code.
# ZV_WINE_PROGRESS=1 prints progress while Wine prepares the prefix, which takes a while.
# The prefix gets a scratch drive R: (its root a folder of its own) so that the tests can start
# the program at a drive root without touching a real one, and, where this machine lets it mount
# a tmpfs (as root), a small drive S: of 1 MiB for a full disk (ZV_SMALL_DRIVE).
# ZV_WINE_DPI=144 gives the prefix that display scale (its LogPixels); 96 by default.
# ZV_WINE_SCREEN=3840x2160 gives the X server and Wine's desktop that size; 1024x768 by default.
# ZV_WINE_LANGUAGE is the display language the prefix gives its programs (Wine takes it from
# LC_ALL, whether or not this machine has that locale); fr_FR.UTF-8 by default. Wine takes the
# code of Unix file names from the same locale, and one this machine lacks would leave every name
# ASCII: the locale is made once from glibc's sources into a folder of this script's (LOCPATH),
# without root. Only Wine's processes get LC_ALL, should that fail: a shell warns of every locale
# it cannot load.
# ZV_WINE_STDERR names the file that holds a copy of the program's standard error.
# ZV_WINE_DLL_OVERRIDES adds to Wine's library order for every process of the run (Wine reads it
# from the Unix environment when its loader starts, not from a child's Windows environment).
set -u
prefix=$(mktemp -d "${TMPDIR:-/tmp}/zv-wine.XXXXXX")
small="$prefix/drive_s"
trap 'umount "$small" 2>/dev/null; rm -rf "$prefix"' EXIT
export WINEPREFIX="$prefix/prefix" WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=${ZV_WINE_DLL_OVERRIDES:+;$ZV_WINE_DLL_OVERRIDES}"
export ZV_WINE_PROGRESS="${ZV_WINE_PROGRESS:-0}"
export ZV_SCRATCH_DRIVE_ROOT="$prefix/drive_r" ZV_SCRATCH_DRIVE="R:"
export ZV_WINE_LANGUAGE="${ZV_WINE_LANGUAGE:-fr_FR.UTF-8}"
locales="${TMPDIR:-/tmp}/zv-locales"
if [ ! -d "$locales/$ZV_WINE_LANGUAGE" ]; then
    mkdir -p "$locales"
    made=$(mktemp -d "$locales/.making.XXXXXX")
    # Two runs at once may both make it; the first to move its copy in wins.
    localedef -i "${ZV_WINE_LANGUAGE%%.*}" -f UTF-8 "$made/$ZV_WINE_LANGUAGE" 2>/dev/null &&
        mv -T "$made/$ZV_WINE_LANGUAGE" "$locales/$ZV_WINE_LANGUAGE" 2>/dev/null
    rm -rf "$made"
fi
[ -d "$locales/$ZV_WINE_LANGUAGE" ] && export LOCPATH="$locales"
export ZV_WINE_DPI="${ZV_WINE_DPI:-96}" ZV_WINE_SCREEN="${ZV_WINE_SCREEN:-1024x768}"
# Every standard error of the program's processes, also kept in a file: Wine writes its traces
# there, and a test that starts the program with WINEDEBUG set reads what it handed the system.
export ZV_WINE_STDERR="$prefix/stderr.log"
export ZV_WINE_FONTS="$(cd "$(dirname "$0")" && pwd)/wine-fonts.sh"
mkdir -p "$ZV_SCRATCH_DRIVE_ROOT" "$small"
if [ "$(id -u)" = 0 ] && mount -t tmpfs -o size=1m zv-small "$small" 2>/dev/null; then
    export ZV_SMALL_DRIVE_ROOT="$small" ZV_SMALL_DRIVE="S:"
fi
xvfb-run -a -s "-screen 0 ${ZV_WINE_SCREEN}x24" bash -c '
    if [ "$ZV_WINE_PROGRESS" = 1 ]; then
        printf "preparing a fresh Wine prefix"
        LC_ALL="$ZV_WINE_LANGUAGE" wineboot -i >/dev/null 2>&1 &
        boot=$!
        while kill -0 $boot 2>/dev/null; do printf "."; sleep 1; done
        wineserver -w
        echo " ready"
    else
        LC_ALL="$ZV_WINE_LANGUAGE" wineboot -i >/dev/null 2>&1
    fi
    ln -sfn "$ZV_SCRATCH_DRIVE_ROOT" "$WINEPREFIX/dosdevices/r:"
    [ -z "${ZV_SMALL_DRIVE_ROOT:-}" ] || ln -sfn "$ZV_SMALL_DRIVE_ROOT" "$WINEPREFIX/dosdevices/s:"
    "$ZV_WINE_FONTS"
    wine reg add "HKCU\\Control Panel\\Desktop" /v LogPixels /t REG_DWORD /d "$ZV_WINE_DPI" /f >/dev/null 2>&1
    wine reg add "HKLM\\System\\CurrentControlSet\\Hardware Profiles\\Current\\Software\\Fonts" /v LogPixels \
        /t REG_DWORD /d "$ZV_WINE_DPI" /f >/dev/null 2>&1
    wine reg add "HKCU\\Software\\Wine\\Explorer" /v Desktop /d Default /f >/dev/null 2>&1
    wine reg add "HKCU\\Software\\Wine\\Explorer\\Desktops" /v Default /d "$ZV_WINE_SCREEN" /f >/dev/null 2>&1
    wineserver -w  # the desktop reads its settings when it starts
    LC_ALL="$ZV_WINE_LANGUAGE" wine "$@" 2> >(tee -a "$ZV_WINE_STDERR" >&2)
    rc=$?
    wineserver -w
    exit $rc' wine-run "$@"
