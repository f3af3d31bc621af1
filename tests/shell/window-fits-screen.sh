#!/usr/bin/env bash
# The window fits the screen: on a 1280 x 800 display (no panels, so all of it is usable) a
# forced --scale 3 (a 1704 x 960 picture) opens a window within the screen, of the picture's
# shape; the picture itself is still drawn at that scale. Without --scale the window fits too.
# Run under xvfb-run with a 1280x800 screen: window-fits-screen.sh LUMORA OUTDIR
set -eu
lumora=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
closed=http://127.0.0.1:9
offline=(--setting "ForecastURL=$closed/v1/forecast" --setting "GeocodingURL=$closed/v1/search"
    --setting "ReverseGeocodingURL=$closed/reverse" --setting "WeatherFeedURL=$closed/forecastrss"
    --setting "GeoLookupURL=$closed/yql")
printf 'wait 6\n' >"$out/wait.script"

status=0
while read -r name scale picture; do
    options=()
    [ "$scale" = - ] || options=(--scale "$scale")
    "$lumora" "${offline[@]}" "${options[@]}" --data-dir "$out/$name" --script "$out/wait.script" \
        --screenshot "$out/$name.png" >"$out/$name.log" 2>&1 &
    pid=$!
    window=$(timeout 30 xdotool search --sync --name '^Lumora$' | head -n 1) || true
    if [ -z "$window" ]; then
        kill "$pid" 2>/dev/null || true
        echo "$name: no Lumora window appeared within 30 s" >&2
        exit 1
    fi
    sleep 1
    eval "$(xdotool getwindowgeometry --shell "$window")"
    wait "$pid" || { echo "$name: lumora failed: $(cat "$out/$name.log")"; exit 1; }
    python3 - "$name" "$WIDTH" "$HEIGHT" "$out/$name.png" "$picture" <<'PY' || status=1
import struct, sys
name, width, height, png, picture = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4], sys.argv[5]
faults = []
if width > 1280 or height > 800:
    faults.append("the window is %d x %d, larger than the 1280 x 800 screen" % (width, height))
if abs(width / height - 568 / 320) > 0.01:
    faults.append("the window is %d x %d, not of the picture's shape" % (width, height))
with open(png, "rb") as f:
    shot = struct.unpack(">II", f.read(24)[16:24])
if picture != "-" and "%dx%d" % shot != picture:
    faults.append("the picture is %dx%d, expected %s" % (shot + (picture,)))
for fault in faults:
    print("%s: %s" % (name, fault))
if not faults:
    print("%s: a %d x %d window shows the %dx%d picture" % ((name, width, height) + shot))
sys.exit(1 if faults else 0)
PY
done <<'CASES'
forced 3 1704x960
default - -
CASES
exit $status
