#!/usr/bin/env bash
# Installs a build into a staging folder and builds the Debian package, then checks both:
# the installed files are where a Linux program's go, and the package names its dependencies
# and holds those files.  Usage: check-package.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
for file in usr/bin/lumora usr/lib/lumora/liblumora-desktop.so usr/share/lumora/TorusShader.vsh usr/share/lumora/FreeSansBold.ttf \
    usr/share/applications/lumora.desktop usr/share/applications/lumora-fullscreen.desktop usr/share/icons/hicolor/scalable/apps/lumora.svg; do
    [ -e "$stage/$file" ] || { echo "check-package: $file was not installed" >&2; exit 1; }
done
# The second menu entry starts the same program full screen.
grep -qx 'Exec=lumora --desktop --fullscreen' "$stage/usr/share/applications/lumora-fullscreen.desktop" ||
    { echo "check-package: lumora-fullscreen.desktop does not start lumora full screen" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$stage/package" >"$stage/cpack.log" 2>&1) ||
    { cat "$stage/cpack.log" >&2; exit 1; }
deb=$(ls "$stage"/package/lumora_*.deb)
dpkg -I "$deb" | sed -n 's/^ \(Depends\|Installed-Size\):/  &/p' 
info=$(dpkg -I "$deb")
contents=$(dpkg -c "$deb")
for dependency in libsdl2 libcurl4 libglib2.0 librsvg2 libupower-glib libnm libplist libegl-mesa0; do
    grep -q "Depends:.*$dependency" <<<"$info" ||
        { echo "check-package: the package does not depend on $dependency" >&2; exit 1; }
done
for file in ./usr/bin/lumora ./usr/lib/lumora/liblumora-desktop.so \
    ./usr/share/applications/lumora.desktop ./usr/share/applications/lumora-fullscreen.desktop \
    ./usr/share/lumora/menubg.png; do
    grep -q " $file\$" <<<"$contents" ||
        { echo "check-package: the package lacks $file" >&2; exit 1; }
done
echo "check-package: $(basename "$deb") installs and packages cleanly"
