#!/usr/bin/env bash
# The desktop host with many entries: first indexing behind the indexing screen, the warm start
# to the first frame, memory at the root, and a node of the desktop's apps opened (every icon
# looked up in the theme and drawn).
# Usage: bench/desktop_scale.sh [BUILD_DIR] [ENTRIES]   (default: build, 300)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
entries=${2:-300}
lumora="$(pwd)/$build/lumora"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 bench/make_desktop.py "$work/desktop" "$entries"
export HOME="$work/desktop/home" XDG_DATA_HOME="$work/desktop/home/.local/share" \
    XDG_CONFIG_HOME="$work/desktop/home/.config" XDG_DATA_DIRS="$work/desktop/usr/share" \
    XDG_CURRENT_DESKTOP=Bench GSETTINGS_BACKEND=memory LUMORA_SYS_CLASS_DIR="$work/none" \
    XDG_CACHE_HOME="$work/cache"
offline=$(scripts/offline-settings.sh)  # every network service at a closed port
printf 'tap 240 300\nsettle\ntap 240 300\nwait 0.1\n' > "$work/index.script"
printf 'tap 384 235\nwait 1.1\n' > "$work/open.script"
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
seconds() { local s; s=$(date +%s.%N); "$@" >/dev/null 2>&1; echo "$(date +%s.%N) - $s" | bc; }

data="$work/data"
indexing=$(seconds "$lumora" --headless --fixed-dt 0.0166667 --desktop --data-dir "$data" $offline \
    --script "$work/index.script")
warm=$(for run in 1 2 3 4 5; do
    seconds "$lumora" --headless --frames 1 --desktop --data-dir "$data" $offline
done | median)
rss=$(/usr/bin/time -f %M "$lumora" --headless --frames 30 --fixed-dt 0.0166667 --desktop \
    --data-dir "$data" $offline 2>&1 >/dev/null | tail -1)
open=$(for run in 1 2 3; do
    seconds "$lumora" --headless --fixed-dt 0.0166667 --desktop --data-dir "$data" $offline \
        --script "$work/open.script"
done | median)
echo "entries=$entries first_indexing_s=$indexing warm_start_median_s=$warm" \
    "max_rss_kib=$rss open_first_node_run_s=$open"
