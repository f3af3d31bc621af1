#!/usr/bin/env bash
# The uninstall question in a window: "Delete" on a store app listed once asks, Return answers
# yes (the app is uninstalled and leaves the node), Escape answers no (the next app stays).
# Run under xvfb-run: window-question.sh LUMORA OUTDIR
set -eu
lumora=$1
out=$2
. "$(dirname "$0")/window-session.sh"
rm -rf "$out"
mkdir -p "$out"

# Index the demo, open the organizer and in it Business, whose first apps (Timesheet, then
# Deliveries) are store apps listed only there.
printf '%s\n' 'tap 240 300' settle 'tap 240 300' 'wait 1.1' settings 'wait 1.1' 'tap 135 115' \
    'wait 1.2' 'tap 304 205' 'wait 20' >"$out/window.script"
start_window "$out/window.script" "$out/data" "$out/window.json"
sleep 8
delete() {
    click_at 60 305
    sleep 0.3
    click_at 60 256
    sleep 0.5
}
delete
press_key Return
sleep 1.5
delete
press_key Escape
wait "$pid"

python3 - "$out/window.json" <<'PY'
import json, sys
state = json.load(open(sys.argv[1]))
names = [e["name"] for e in state["_appsMenu"]["_currentSubNodesAndIcons"]]
if state.get("hostQuestion", "") != "":
    sys.exit("the question about %r is still open" % state["hostQuestion"])
if "com.example.timesheet" in names:
    sys.exit("Return did not remove Timesheet: %r" % names)
if names[:1] != ["com.example.deliveries"]:
    sys.exit("Escape did not keep Deliveries: %r" % names)
print("Return removed, Escape kept")
PY
