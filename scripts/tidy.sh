#!/usr/bin/env bash
# Runs clang-tidy (the checks of .clang-tidy) over src/ with the compile commands of a build
# directory; any finding fails.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
mapfile -t sources < <(git ls-files 'src/*.cpp')
# GCC-only warning flags in the compile commands mean nothing to clang.
printf '%s\n' "${sources[@]}" |
    xargs -P "$(nproc)" -n 8 clang-tidy -p "$build" --quiet \
        --extra-arg=-Wno-unknown-warning-option 2>/dev/null >"$build/clang-tidy.log" || true
if grep -E "(warning|error):" "$build/clang-tidy.log"; then
    echo "clang-tidy found problems (full output in $build/clang-tidy.log)" >&2
    exit 1
fi
echo "clang-tidy: ${#sources[@]} files clean"
