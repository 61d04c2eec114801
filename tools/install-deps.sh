#!/bin/sh
# Installs the Debian packages the game needs ("run") or its tests need as well ("test"), only when
# some are missing; as root directly, otherwise through sudo, never asking questions.
set -eu
packages="g++ cmake ninja-build pkg-config libsdl2-dev console-data"
if [ "${1:-run}" = test ]; then
  packages="$packages libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool x11-apps x11-utils zlib1g-dev"
fi
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo -n"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends $missing
