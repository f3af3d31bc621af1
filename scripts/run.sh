#!/usr/bin/env bash
# Builds Lumora and runs it on the bundled demo device: in a window when a display exists,
# otherwise headless, writing a screenshot and printing its path. Extra arguments go to lumora.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default
exec build/lumora "$@"
