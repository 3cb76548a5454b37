#!/bin/sh
# Starts the program under a virtual X server on a fresh home and lets it close its window:
# it must exit with 0, leave a picture of its main window (the third argument, kept as the
# test's artefact) and have saved its options and its toolbar layout on the way out.
set -eu
exe="$1"
home="$2"
shot="${3:-}"
rm -rf "$home"
mkdir -p "$home"
[ -z "$shot" ] || rm -f "$shot"
HALVANEMOLD_HOME="$home" HALVANEMOLD_SCREENSHOT="$shot" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$exe" --quit-after-start
if [ -n "$shot" ]; then
  [ -s "$shot" ] || { echo "no picture of the main window in $shot" >&2; exit 1; }
  [ "$(head -c 4 "$shot" | tail -c 3)" = "PNG" ] || { echo "$shot is not a PNG picture" >&2; exit 1; }
fi
registry="$home/.local/share/HalvaneMold/HalvaneMoldRegistry.ini"
grep -q "^Bars=1" "$registry" || { echo "no toolbar layout saved in $registry" >&2; exit 1; }
settings="$home/.local/share/HalvaneMold/HalvaneMold.ini"
grep -q "TollUnits=0.02000000" "$settings" || { echo "no options saved in $settings" >&2; exit 1; }
