#!/usr/bin/env bash
# Scale of the catalogue with many apps: first-run indexing while the indexing screen draws,
# warm start to the first frame, and memory (maximum resident set) at the root.
# Usage: bench/catalogue_scale.sh [BUILD_DIR] [APPS...]   (default: build, 200 and 1000 apps)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift || true
counts=("$@")
[ ${#counts[@]} -eq 0 ] && counts=(200 1000)
lumora="$build/lumora"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The runs' own cache of program binaries, and every network service at a closed port.
export XDG_CACHE_HOME="$work/cache"
offline=$(scripts/offline-settings.sh)
printf 'tap 240 300\nsettle\ntap 240 300\nwait 0.1\n' > "$work/index.script"

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

for apps in "${counts[@]}"; do
    device="$work/device-$apps"
    python3 bench/make_device.py "$build/resources/devices/demo" "$device" "$apps"
    data="$work/data-$apps"
    start=$(date +%s.%N)
    "$lumora" --headless --fixed-dt 0.0166667 --device "$device" --data-dir "$data" $offline \
        --script "$work/index.script" >/dev/null 2>&1
    indexing=$(echo "$(date +%s.%N) - $start" | bc)
    warm=$(for run in 1 2 3 4 5; do
        s=$(date +%s.%N)
        "$lumora" --headless --frames 1 --device "$device" --data-dir "$data" $offline >/dev/null 2>&1
        echo "$(date +%s.%N) - $s" | bc
    done | median)
    rss=$(/usr/bin/time -f %M "$lumora" --headless --frames 30 --fixed-dt 0.0166667 \
        --device "$device" --data-dir "$data" $offline 2>&1 >/dev/null | tail -1)
    total=$(find "$device" -name Info.plist -path '*.app/*' | wc -l)
    echo "apps=$total first_indexing_s=$indexing warm_start_median_s=$warm max_rss_kib=$rss"
done
