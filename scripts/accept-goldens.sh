#!/usr/bin/env bash
# Accepts the screenshots of the last scenario runs as the new goldens.
# Usage: accept-goldens.sh [SCENARIO...]   (default: every scenario with a run)
set -euo pipefail
shopt -s nullglob
cd "$(dirname "$0")/.."
out=build/tests/scenario-out
names=("$@")
[ ${#names[@]} -eq 0 ] && names=($(ls "$out"))
for name in "${names[@]}"; do
    for picture in "$out/$name"/*.png; do
        case "$(basename "$picture")" in final.png|diff-*) continue ;; esac
        mkdir -p "tests/scenario/golden/$name"
        cp "$picture" "tests/scenario/golden/$name/"
        echo "accepted $name/$(basename "$picture")"
    done
done
