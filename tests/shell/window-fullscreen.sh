#!/usr/bin/env bash
# --fullscreen: on a 1280 x 800 display with no window manager (as a kiosk's X server may run)
# the window covers the screen; F11 gives back a window of the picture's shape within the
# screen, and F11 again covers it once more. A headless run ignores the option: its picture is
# the one drawn without it. Run under xvfb-run with a 1280x800 screen:
# window-fullscreen.sh LUMORA OUTDIR
set -eu
lumora=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
offline=$("$(dirname "$0")/../../scripts/offline-settings.sh")

for run in plain fullscreen; do
    options=(--headless --screen 480 --scale 1 --fixed-dt 0.0166667 --frames 3)
    [ $run = fullscreen ] && options+=(--fullscreen)
    "$lumora" $offline "${options[@]}" --data-dir "$out/headless-$run" \
        --screenshot "$out/headless-$run.png" >"$out/headless-$run.log" 2>&1
done
cmp -s "$out/headless-plain.png" "$out/headless-fullscreen.png" ||
    { echo "a headless run draws another picture with --fullscreen" >&2; exit 1; }

printf 'wait 30\n' >"$out/wait.script"
"$lumora" $offline --fullscreen --data-dir "$out/window" --script "$out/wait.script" \
    >"$out/window.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
window=$(timeout 30 xdotool search --sync --name '^Lumora$' | head -n 1) || true
[ -n "$window" ] || { echo "no Lumora window appeared within 30 s" >&2; exit 1; }

# Waits up to 10 s for the window's geometry to pass a check; the last one seen is kept.
geometry() { xdotool getwindowgeometry --shell "$window" | tr '\n' ' '; }
await() {
    local check=$1 tries=0
    while :; do
        eval "$(xdotool getwindowgeometry --shell "$window")"
        python3 -c "import sys; X, Y, W, H = $X, $Y, $WIDTH, $HEIGHT; sys.exit(0 if $check else 1)" &&
            return 0
        [ $((tries += 1)) -lt 50 ] || return 1
        sleep 0.2
    done
}
covers='(X, Y, W, H) == (0, 0, 1280, 800)'
windowed='W < 1280 and H < 800 and abs(W / H - 568 / 320) < 0.01'

await "$covers" || { echo "--fullscreen opened $(geometry), not the whole 1280 x 800 screen" >&2; exit 1; }
timeout 10 xdotool windowfocus --sync "$window"
xdotool key F11
await "$windowed" || { echo "after F11 the window is $(geometry), still full screen" >&2; exit 1; }
xdotool key F11
await "$covers" || { echo "after F11 again the window is $(geometry), not full screen" >&2; exit 1; }
echo "full screen 1280 x 800, F11 windowed, F11 full screen again"
