#!/usr/bin/env bash
# A first start on a data directory with almost no free space: the scene must look as it does
# after a normal first start (texts, names and the sorted catalogue kept in memory), and the
# indexing screen must say that the catalogue was not saved.
# Usage: full-disk-first-run.sh LUMORA IMGDIFF SCENARIO_DIR OUTDIR
# Needs a small tmpfs; where mounting is not allowed the test is skipped (exit 77).
set -euo pipefail
lumora=$1 imgdiff=$2 scenarios=$3 out=$4
rm -rf "$out" && mkdir -p "$out/data"
if ! mount -t tmpfs -o size=64k tmpfs "$out/data" 2>/dev/null; then
    echo "cannot mount a small tmpfs here (needs root); skipped"
    exit 77
fi
trap 'umount "$out/data"' EXIT

export LC_ALL=C.UTF-8
(cd "$out" && "$lumora" --headless --fixed-dt 0.0166667 --data-dir "$out/data" \
    --clock "2014-05-14 09:41:00" $("$(dirname "$0")/../../scripts/offline-settings.sh") \
    --script "$scenarios/first_run.script" \
    --screenshot "$out/final.png" >"$out/log.txt" 2>&1)

grep -q "Error writing icons.plist" "$out/log.txt" || { echo "icons.plist was written"; exit 1; }
[ ! -e "$out/data/icons.plist" ] || { echo "icons.plist exists"; exit 1; }
"$imgdiff" "$out/root.png" "$scenarios/golden/first_run/root.png" --diff "$out/diff-root.png"
"$imgdiff" "$out/complete.png" "$(dirname "$0")/golden/full_disk_complete.png" \
    --diff "$out/diff-complete.png"
