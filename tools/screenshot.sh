#!/bin/sh
# Starts bm2002 on a virtual X display (xvfb-run, Debian package xvfb) with a
# sample return open and writes a PNG picture of its main window.
#     tools/screenshot.sh [build folder] [picture.png] [screen id] [button]
#     tools/screenshot.sh [build folder] [picture.png] bm2002fbi [print]
# The build folder (default "build") must hold bm2002 (or bm2002fbi) and
# make_sample_tax.
# A screen id shows that screen first; a button name of that screen (such as
# vrMCNonRes) opens its calculator, and the picture is of the calculator.
# "bm2002fbi" in place of the screen id pictures the filing program instead,
# with the sample return opened as its open command opens a file; "print"
# after it pictures the whole screen with the print preview of the submission.
# BM_SCREENSHOT_DISPLAY sets the display size (default 1280x900).
set -e
BUILD=${1:-build}
OUT=$(realpath -m "${2:-bm2002.png}")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$BUILD/bin/make_sample_tax" "$tmp/Smith 2002.tax"
if [ "${3:-}" = "bm2002fbi" ]; then
  # Its own runtime and data folders, so nothing of the user's is touched.
  XDG_RUNTIME_DIR="$tmp" XDG_DATA_HOME="$tmp/data" BM_SCREENSHOT="$OUT" BM_SCREENSHOT_OPEN="$tmp/Smith 2002.tax" \
    BM_SCREENSHOT_COMMAND="${4:-}" BM_SCREENSHOT_DELAY="${BM_SCREENSHOT_DELAY:-2500}" \
    xvfb-run -a -s "-screen 0 ${BM_SCREENSHOT_DISPLAY:-1280x900}x24" "$BUILD/bin/bm2002fbi"
  echo "$OUT"
  exit 0
fi
# A runtime folder of its own, so a bm2002 the user is running is left alone.
XDG_RUNTIME_DIR="$tmp" BM_SCREENSHOT="$OUT" BM_SCREENSHOT_DELAY="${BM_SCREENSHOT_DELAY:-2500}" \
  BM_SCREENSHOT_SCREEN="${3:-}" BM_SCREENSHOT_CALC="${4:-}" \
  xvfb-run -a -s "-screen 0 ${BM_SCREENSHOT_DISPLAY:-1280x900}x24" "$BUILD/bin/bm2002" "$tmp/Smith 2002.tax"
echo "$OUT"
