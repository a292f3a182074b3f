#!/bin/sh
# Starts bm2002 or bm2002fbi on a virtual X display (xvfb-run, Debian package
# xvfb) with a sample return open and writes a PNG picture of its main window.
#     tools/screenshot.sh [build folder] [picture.png] [bm2002 | bm2002fbi]
# The build folder (default "build") must hold the program and make_sample_tax.
set -e
BUILD=${1:-build}
PROGRAM=${3:-bm2002}
OUT=$(realpath -m "${2:-$PROGRAM.png}")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$BUILD/bin/make_sample_tax" "$tmp/Smith 2002.tax"
case "$PROGRAM" in
bm2002)
  # A runtime folder of its own, so a bm2002 the user is running is left alone.
  XDG_RUNTIME_DIR="$tmp" BM_SCREENSHOT="$OUT" BM_SCREENSHOT_DELAY="${BM_SCREENSHOT_DELAY:-2500}" \
    xvfb-run -a -s "-screen 0 1280x900x24" "$BUILD/bin/bm2002" "$tmp/Smith 2002.tax"
  ;;
bm2002fbi)
  # The filing program takes no file argument: the return is opened as the
  # open command would open it.
  XDG_RUNTIME_DIR="$tmp" XDG_DATA_HOME="$tmp/data" BM_SCREENSHOT="$OUT" BM_SCREENSHOT_OPEN="$tmp/Smith 2002.tax" \
    BM_SCREENSHOT_DELAY="${BM_SCREENSHOT_DELAY:-2500}" \
    xvfb-run -a -s "-screen 0 1280x900x24" "$BUILD/bin/bm2002fbi"
  ;;
*)
  echo "unknown program: $PROGRAM" >&2
  exit 2
  ;;
esac
echo "$OUT"
