#!/usr/bin/env bash
# Runs one scenario script headlessly on a fresh data directory and compares its screenshots
# with the goldens in tests/scenario/golden/<name>/, and its state dumps with <name>.expect.
# Usage: run-scenario.sh LUMORA IMGDIFF SCRIPT OUTDIR [OPTION...]
# Options after OUTDIR go to lumora as well (--check-pacing for the "paced" runs).
# A script's first lines may carry "# options: ..." with extra lumora options and
# "# data: NAME" to start from the host's data folder tests/scenario/data/NAME, and "# desktop" to
# run on the desktop host over a copy of the fixture desktop tests/data/desktop.
set -euo pipefail
shopt -s nullglob
lumora=$1 imgdiff=$2 script=$3 outroot=$4
shift 4
name=$(basename "$script" .script)
dir=$(cd "$(dirname "$script")" && pwd)
out="$outroot/$name"
rm -rf "$out" && mkdir -p "$out"
options=$(sed -n 's/^# options: //p' "$script" | tr '\n' ' ')
fixture=$(sed -n 's/^# data: //p' "$script")
# The desktop host keeps its files in "desktop" inside the data directory.
hostdata="$out/data"
grep -qx '# desktop' "$script" && hostdata="$out/data/desktop"
mkdir -p "$hostdata"
[ -n "$fixture" ] && cp -r "$dir/data/$fixture/." "$hostdata/"
if grep -qx '# desktop' "$script"; then
    desktop="$out/desktop"
    cp -r "$dir/../data/desktop" "$desktop"
    . "$dir/../../scripts/desktop-env.sh" "$desktop"
    options="$options --desktop"
fi

# The weather's services: the loopback server of the weather scenarios, otherwise a closed
# port, so that no scenario reaches the internet.
options="$options $("$(dirname "$0")/offline-settings.sh" ${LUMORA_WEATHER_SERVER:-} | tr '\n' ' ')"

# One language for every run: the calendar's month names follow it.
export LC_ALL=C.UTF-8
# Options are split as the shell would, so a quoted value may hold blanks.
eval "extra=($options)"
(cd "$out" && "$lumora" --headless --fixed-dt 0.0166667 --data-dir "$out/data" "${extra[@]}" \
    --script "$script" --screenshot "$out/final.png" --dump-state "$out/final.json" "$@")

status=0
if [ -d "$dir/golden/$name" ]; then
    for golden in "$dir/golden/$name"/*.png; do
        picture=$(basename "$golden")
        if ! "$imgdiff" "$out/$picture" "$golden" --diff "$out/diff-$picture"; then
            echo "FAIL: $picture differs from its golden (see $out/diff-$picture)"
            status=1
        fi
    done
fi
if [ -f "$dir/$name.expect" ]; then
    python3 "$dir/../../scripts/check-state.py" "$out" "$dir/$name.expect" || status=1
fi
exit $status
