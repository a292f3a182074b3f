#!/bin/sh
# Installs the Debian packages the build and the tests need, only when one
# is missing, so a warm run costs a second.
set -e
PACKAGES="cmake ninja-build g++ make libgtest-dev libgmock-dev libbenchmark-dev \
qt6-base-dev qt6-base-dev-tools libqt6svg6-dev libgl-dev libxml2-dev libxslt1-dev \
fonts-dejavu-core fonts-liberation2"
# make fuzz: clang with libFuzzer and the sanitizer run-times, for the plain libraries.
[ "$1" = "--fuzz" ] && PACKAGES="cmake ninja-build g++ make libgtest-dev libgmock-dev libxml2-dev clang libclang-rt-14-dev"
[ "$1" = "--plain" ] && PACKAGES="cmake ninja-build g++ make libgtest-dev libgmock-dev libbenchmark-dev libxml2-dev"

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
