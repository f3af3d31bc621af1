#!/usr/bin/env bash
# A tap through a resized window selects what the same tap selects headless. Run under
# xvfb-run: window-tap.sh LUMORA OUTDIR [no-egl]
# With no-egl the window's run sees no EGL vendor, so its window's GL must fall back to GLX.
# The window is made 700 x 500, so the 480 x 320 picture stands letterboxed (bars above and
# below); the tap goes to the window position of the centre of the body of the root ring's
# nearest item (front slot 6 at rest on a 480-point screen: landscape point 354.2, 222.4, where
# the GL test FrontSlotHitsGL finds it with the drawing's own matrices).
set -eu
lumora=$1
out=$2
window_env=()
[ "${3:-}" = no-egl ] && window_env=(__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent.json)
x=354.2
y=222.4
rm -rf "$out"
mkdir -p "$out"

# Index the demo (accept, then close the indexing menu) and let the ring come to rest.
start='tap 240 300
settle
tap 240 300
wait 1.1'

# The weather's services: a closed port, so that nothing reaches the internet.
offline=$("$(dirname "$0")/../../scripts/offline-settings.sh")

printf '%s\ntap %s %s\nwait 1.5\n' "$start" "$x" "$y" >"$out/headless.script"
"$lumora" $offline --headless --screen 480 --scale 1 --fixed-dt 0.0166667 --data-dir "$out/headless" \
    --script "$out/headless.script" --dump-state "$out/headless.json" >/dev/null

printf '%s\nwait 20\n' "$start" >"$out/window.script"
env "${window_env[@]}" "$lumora" $offline --screen 480 --scale 1.5 --data-dir "$out/window" \
    --script "$out/window.script" --dump-state "$out/window.json" >/dev/null &
pid=$!
window=$(timeout 30 xdotool search --sync --name '^Lumora$' | head -n 1) || true
if [ -z "$window" ]; then
    kill "$pid" 2>/dev/null || true
    echo "no Lumora window appeared within 30 s" >&2
    exit 1
fi
sleep 8
xdotool windowsize --sync "$window" 700 500
sleep 1
# Letterbox: one scale for both axes, min(700 / 480, 500 / 320); the picture is centred.
set -- $(python3 -c "
s = min(700 / 480, 500 / 320)
print(round((700 - 480 * s) / 2 + $x * s), round((500 - 320 * s) / 2 + $y * s))")
xdotool mousemove --window "$window" "$1" "$2" click 1
wait "$pid"

python3 - "$out/headless.json" "$out/window.json" <<'EOF'
import json, sys
headless, window = (json.load(open(path)) for path in sys.argv[1:3])
expected, got = headless["_currentNode"], window["_currentNode"]
if expected == "-":
    sys.exit("the headless tap opened nothing")
if got != expected:
    sys.exit("the window tap opened %r, the headless tap %r" % (got, expected))
print("both opened", expected)
EOF
