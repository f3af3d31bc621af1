#!/usr/bin/env bash
# Checks the formatting, builds and runs every test (a normal build with warnings as errors
# and clang-tidy, and an ASan/UBSan build).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)

# The tests run where only loopback exists, so that a request past it fails rather than
# reaching a public service: in a network namespace of their own where this runs as root and
# unshare works (the window tests' X server and the desktop tests' bus use unix sockets).
loopback_only=()
if [ "$(id -u)" -eq 0 ] && unshare -n ip link set lo up 2>/dev/null; then
    loopback_only=(unshare -n sh -c 'ip link set lo up && exec "$@"' loopback-only)
else
    echo "lumora: the tests run with this machine's network (a network namespace needs root and unshare)"
fi

echo "Checking the formatting (.clang-format)"
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs"
scripts/tidy.sh build
${loopback_only[@]+"${loopback_only[@]}"} ctest --preset default -j "$jobs"
scripts/check-package.sh build

cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
${loopback_only[@]+"${loopback_only[@]}"} ctest --preset asan -j "$jobs"

# Each reader of outside input under libFuzzer for a minute (clang, ASan + UBSan). What it finds
# is printed and saved into tests/fuzz/corpus (replayed as tests from then on); it does not yet
# fail this run.
scripts/fuzz.sh 60 || echo "lumora: fuzzing found new inputs (above); commit them from tests/fuzz/corpus"
