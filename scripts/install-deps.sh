#!/usr/bin/env bash
# Installs the Debian packages Lumora needs, when any is missing: as root directly, otherwise
# through sudo; without either it names the command to run and stops.
set -euo pipefail

PACKAGES=(
    build-essential cmake ninja-build pkg-config python3 git
    libsdl2-dev libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri libglm-dev
    libfreetype-dev fonts-freefont-ttf fonts-font-awesome libplist-dev libpng-dev
    libexpat1-dev iso-codes nlohmann-json3-dev libcurl4-openssl-dev libcpp-httplib-dev libicu-dev libglu1-mesa-dev
    libglib2.0-dev librsvg2-dev libupower-glib-dev libnm-dev
    libgtest-dev libgmock-dev libbenchmark-dev clang-format clang-tidy
    clang libclang-rt-14-dev
    xvfb xauth xdotool iproute2
    libwayland-dev weston libweston-10-dev libxcb1-dev libxcb-ewmh-dev
)

missing=()
for package in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
        echo "lumora: these Debian packages are missing: ${missing[*]}" >&2
        echo "lumora: install them as root (su -c 'apt-get install ${missing[*]}'), then run this again" >&2
        exit 1
    fi
    SUDO="sudo"
fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y "${missing[@]}"
