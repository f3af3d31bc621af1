#!/usr/bin/env bash
# A desktop entry written into the fixture desktop while Lumora runs joins "Unsorted" on the
# ring and in the catalogue without a restart; deleting it takes it away. Lumora plays the
# script in the background; the test changes the applications folder once the script has
# dumped the state before each change, and the script's await lets frames run until the host
# has heard the change.
# Usage: desktop-live-install.sh LUMORA IMGDIFF SOURCE_DIR OUTDIR
set -euo pipefail
lumora=$1 imgdiff=$2 source=$3 out=$4
here="$source/tests/shell/desktop_live"
rm -rf "$out" && mkdir -p "$out/data"
cp -r "$source/tests/data/desktop" "$out/desktop"
. "$source/scripts/desktop-env.sh" "$out/desktop"
entry="$XDG_DATA_HOME/applications/org.example.Live.desktop"

export LC_ALL=C.UTF-8
(cd "$out" && exec "$lumora" --headless --fixed-dt 0.0166667 --data-dir "$out/data" --desktop \
    --screen 480 --clock "2014-05-14 09:41:00" \
    $("$source/scripts/offline-settings.sh") \
    --script "$here/live_install.script" >"$out/log.txt" 2>&1) &
lumora_pid=$!

# Waits for a file the script writes; fails when Lumora ended without writing it (its await
# gives up after a while, so this ends).
wait_for() {
    while [ ! -e "$out/$1" ]; do
        kill -0 "$lumora_pid" 2>/dev/null || { echo "lumora ended before writing $1"; cat "$out/log.txt"; exit 1; }
        sleep 0.1
    done
}

wait_for opened.json
# Written whole, then moved in: the folder never holds half an entry.
cat >"$out/Live.desktop" <<ENTRY
[Desktop Entry]
Type=Application
Name=Live
Exec=true
Icon=chat
ENTRY
mv "$out/Live.desktop" "$entry"
wait_for installed.json
# The catalogue as the install left it, before the removal changes it again.
cp "$out/data/desktop/icons.plist" "$out/installed-catalogue.plist"
rm "$entry"
status=0
wait "$lumora_pid" || status=$?
[ "$status" -eq 0 ] || { echo "lumora failed ($status)"; cat "$out/log.txt"; exit 1; }

python3 "$source/scripts/check-state.py" "$out" "$here/live_install.expect"
for picture in installed removed; do
    "$imgdiff" "$out/$picture.png" "$source/tests/shell/golden/desktop_live_$picture.png" \
        --diff "$out/diff-$picture.png"
done
echo "the entry written while running joined Unsorted, and left when deleted"
