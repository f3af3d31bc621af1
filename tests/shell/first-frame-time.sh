#!/bin/sh
# --first-frame-time FILE: the file holds a CLOCK_MONOTONIC reading taken between the run's
# start and its end; a mark that cannot be written is logged and the run still ends well.
# Usage: first-frame-time.sh LUMORA
set -eu
lumora=$1
work=$(mktemp -d /tmp/lumora-first-frame-XXXXXX)
trap 'rm -rf "$work"' EXIT
offline=$("$(dirname "$0")/../../scripts/offline-settings.sh")
monotonic() { python3 -c 'import time; print(time.monotonic())'; }
run() {
    "$lumora" --headless --fixed-dt 0.0166667 --frames 1 --data-dir "$work/data" \
        $offline --first-frame-time "$1" 2>&1
}
before=$(monotonic)
run "$work/mark" >/dev/null
after=$(monotonic)
python3 - "$before" "$(cat "$work/mark")" "$after" <<'CHECK'
import sys
before, mark, after = map(float, sys.argv[1:])
if not before < mark < after:
    sys.exit(f"the mark {mark} is not between {before} and {after}")
CHECK
output=$(run "$work/missing/mark") || { echo "the run with an unwritable mark failed"; exit 1; }
case $output in
*"Cannot write the first frame's time"*) ;;
*) echo "an unwritable mark was not logged: $output"; exit 1 ;;
esac
