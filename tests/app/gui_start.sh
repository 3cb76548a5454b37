#!/bin/sh
# Starts the program under a virtual X server on a fresh home and lets it close its window:
# it must exit with 0 and have saved its options on the way out.
set -eu
exe="$1"
home="$2"
rm -rf "$home"
mkdir -p "$home"
HALVANEMOLD_HOME="$home" QT_QPA_PLATFORM=xcb xvfb-run -a "$exe" --quit-after-start
settings="$home/.local/share/HalvaneMold/HalvaneMold.ini"
grep -q "TollUnits=0.02000000" "$settings" || { echo "no options saved in $settings" >&2; exit 1; }
