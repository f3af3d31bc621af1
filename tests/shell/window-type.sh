#!/usr/bin/env bash
# Typing into the real window searches the home scene: "calc" and Return launch the
# calculator, as the scenario of the same keys does headless. Run under xvfb-run:
# window-type.sh LUMORA OUTDIR
set -eu
lumora=$1
out=$2
rm -rf "$out"
mkdir -p "$out"

# Index the demo (accept, then close the indexing menu), then leave the window to the keys.
printf 'tap 240 300\nsettle\ntap 240 300\nwait 1.1\nwait 20\n' >"$out/window.script"

window_scale=1
source "$(dirname "$0")/window-session.sh"
start_window "$out/window.script" "$out/window" "$out/window.json"
sleep 8
xdotool windowfocus --sync "$window"
# One slot right and back first: the arrows turn the ring and leave the search's ranking alone.
xdotool key --delay 300 Right Left
sleep 1
xdotool type --delay 150 calc
sleep 1
xdotool key Return
wait "$pid"

python3 - "$out/window.json" <<'PY'
import json, sys
state = json.load(open(sys.argv[1]))
front = state["frontApplication"]
if front != "com.apple.calculator":
    sys.exit("typing calc and Return left %r in front (search %r)" % (front, state.get("_search")))
if state["_search"]["visible"]:
    sys.exit("the search stayed open after the launch")
print("typed calc and launched", front)
PY
