#!/usr/bin/env bash
# Fails when the given binary depends on a GL, EGL or SDL library (the GL-free unit tests must not).
set -euo pipefail
binary=$1
libraries=$(ldd "$binary")
if grep -Ei 'lib(GL|GLESv2|EGL|GLX|SDL2|gbm)[-.]' <<<"$libraries"; then
    echo "$binary links a GL, EGL or SDL library" >&2
    exit 1
fi
echo "$binary: no GL, EGL or SDL library among $(wc -l <<<"$libraries") dependencies"
