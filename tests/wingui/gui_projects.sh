#!/bin/sh
# Starts the program under a virtual X server on a fresh home holding one project: start-up must
# open the Projects dialog over the main window, leave a picture of the whole screen with it (the
# third argument, kept as the test's artefact), unpack the sample project beside it, and the
# dialog's Close must store its switch (on at a first run).
set -eu
exe="$1"
home="$2"
shot="$3"
rm -rf "$home" "$shot"
project="$home/Documents/HalvaneMold/Projects/GuiWing"
mkdir -p "$project"
printf '[Gen]\nDescrizione=Wing of the start-up test\n' > "$project/Settings.ini"
HALVANEMOLD_HOME="$home" HALVANEMOLD_PROJECTS_SCREENSHOT="$shot" QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1280x1024x24" "$exe" --quit-after-start
[ -s "$shot" ] || { echo "no picture of the Projects dialog in $shot" >&2; exit 1; }
[ "$(head -c 4 "$shot" | tail -c 3)" = "PNG" ] || { echo "$shot is not a PNG picture" >&2; exit 1; }
# The picture is of the whole screen (the main window behind the dialog), not of one window.
size="$(od -An -tx1 -j16 -N8 "$shot" | tr -d ' \n')"
[ "$size" = "0000050000000400" ] || { echo "$shot is not a 1280 x 1024 screen picture ($size)" >&2; exit 1; }
settings="$home/.local/share/HalvaneMold/HalvaneMold.ini"
grep -q "^ShowPreview=1" "$settings" || { echo "the Projects dialog did not close through Close ($settings)" >&2; exit 1; }
[ -s "$home/Documents/HalvaneMold/Projects/SampleGlider/Settings.ini" ] || { echo "the sample project was not installed" >&2; exit 1; }
