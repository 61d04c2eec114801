#!/bin/sh
# Installs the Debian packages the game needs ("run"), its Debian package needs ("package") or its
# tests need as well ("test"), only when some are missing; as root directly, otherwise through sudo,
# never asking questions.
set -eu
# zlib writes the icons' PNG files at build time.
packages="g++ cmake ninja-build pkg-config libsdl2-dev libx11-dev console-data zlib1g-dev"
# dpkg-shlibdeps finds the package's dependencies.
package_tools="dpkg-dev"
case "${1:-run}" in
  package) packages="$packages $package_tools" ;;
  test)
    # The installation and the package are checked with the desktop's and Debian's own tools.
    packages="$packages $package_tools libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool x11-apps x11-utils"
    # Input sent in one burst (XTest) reaches the window back to back.
    packages="$packages libxtst-dev"
    # A window manager, for the window's tests on a desktop.
    packages="$packages openbox"
    packages="$packages desktop-file-utils appstream pngcheck lintian groff-base man-db"
    ;;
esac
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
