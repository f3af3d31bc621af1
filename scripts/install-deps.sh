#!/usr/bin/env bash
# Installs the Debian packages Lumora needs, when any is missing.
set -euo pipefail

PACKAGES=(
    build-essential cmake ninja-build pkg-config python3
    libsdl2-dev libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri libglm-dev
    libfreetype-dev fonts-freefont-ttf fonts-font-awesome libplist-dev libpng-dev
    libexpat1-dev nlohmann-json3-dev libcurl4-openssl-dev libcpp-httplib-dev libicu-dev libglu1-mesa-dev
    libglib2.0-dev librsvg2-dev libupower-glib-dev libnm-dev
    libgtest-dev libgmock-dev libbenchmark-dev clang-format clang-tidy
    clang libclang-rt-14-dev
    xvfb xauth xdotool
)

missing=()
for package in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing: ${missing[*]}"
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y "${missing[@]}"
