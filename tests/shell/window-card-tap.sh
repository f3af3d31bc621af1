#!/usr/bin/env bash
# Clicks on a launched app's card reach nothing of the scene behind it, and Escape returns to
# the scene as it was. Run under xvfb-run: window-card-tap.sh LUMORA OUTDIR
set -eu
lumora=$1
out=$2
. "$(dirname "$0")/window-session.sh"
rm -rf "$out"
mkdir -p "$out"

# Index the demo, let the ring come to rest and bring an app to the front.
printf 'tap 240 300\nsettle\ntap 240 300\nwait 1.1\nlaunch com.apple.Music\nwait 20\n' \
    >"$out/window.script"
start_window "$out/window.script" "$out/data" "$out/window.json"
sleep 8
# Where the scene behind the card has a node in the ring's front, the info bar's settings
# button and the dock.
for point in "354.2 222.4" "346 216" "108 305" "246 107"; do
    click_at $point
    sleep 0.3
done
press_key Escape
wait "$pid"

python3 - "$out/window.json" "$out/data/sleepingApps.plist" <<'PY'
import json, plistlib, sys
state = json.load(open(sys.argv[1]))
apps = plistlib.load(open(sys.argv[2], "rb"))
if "lastMinimizedTime" not in apps.get("com.apple.Music", {}):
    sys.exit("Escape did not bring the scene back from the app")
if state["frontApplication"] != "":
    sys.exit("an app is still in front: %r" % state["frontApplication"])
if state["_currentNode"] != "-" or state["_menuMode"] != 0:
    sys.exit("a click on the card acted on the scene: node %r, menu mode %r"
             % (state["_currentNode"], state["_menuMode"]))
print("the scene is as it was")
PY
