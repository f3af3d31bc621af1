#!/usr/bin/env bash
# Launching a desktop entry runs its program, which the running-apps overlay lists; the
# overlay's close badge ends it with SIGTERM. The program records its pid and the signal. The
# entry has no icon: the overlay shows the default picture.
# Usage: desktop-launch-and-end.sh LUMORA IMGDIFF SOURCE_DIR OUTDIR
set -euo pipefail
lumora=$1 imgdiff=$2 source=$3 out=$4
here="$source/tests/shell/desktop_launch"
rm -rf "$out" && mkdir -p "$out/data"
cp -r "$source/tests/data/desktop" "$out/desktop"
. "$source/scripts/desktop-env.sh" "$out/desktop"
cat >"$XDG_DATA_HOME/applications/org.example.Recorder.desktop" <<ENTRY
[Desktop Entry]
Type=Application
Name=Recorder
Exec="$here/record-pid.sh" "$out"
ENTRY

export LC_ALL=C.UTF-8
(cd "$out" && "$lumora" --headless --fixed-dt 0.0166667 --data-dir "$out/data" --desktop \
    --screen 480 --clock "2014-05-14 09:41:00" \
    $("$source/scripts/offline-settings.sh") \
    --script "$here/launch_and_end.script" >"$out/log.txt" 2>&1)
python3 "$source/scripts/check-state.py" "$out" "$here/launch_and_end.expect"
"$imgdiff" "$out/overlay.png" "$source/tests/shell/golden/desktop_launch_overlay.png" \
    --diff "$out/diff-overlay.png"

[ -s "$out/started" ] || { echo "the program did not start"; exit 1; }
pid=$(cat "$out/started")
# The program's trap writes its answer once its current sleep ends; wait a little for it.
for _ in $(seq 50); do [ -e "$out/ended" ] && break; sleep 0.1; done
[ "$(cat "$out/ended" 2>/dev/null)" = TERM ] || { echo "the program $pid got no SIGTERM"; exit 1; }
for _ in $(seq 50); do
    state=$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null || true)
    [ -z "$state" ] || [ "$state" = Z ] && break
    sleep 0.1
done
[ -z "$state" ] || [ "$state" = Z ] || { echo "the program $pid still runs ($state)"; exit 1; }
echo "the program $pid started, was listed, and ended on SIGTERM"
