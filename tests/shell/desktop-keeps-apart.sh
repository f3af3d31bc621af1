#!/usr/bin/env bash
# The desktop host and a device image share a data directory without touching each other's
# files: after the demo's first indexing, a --desktop run on the same --data-dir indexes into
# its own folder and leaves every file of the demo byte for byte as it was. A folder written
# for one host is refused to the other (exit status 2, saying why), and is left as it was.
# Usage: desktop-keeps-apart.sh LUMORA SOURCE_DIR OUTDIR
set -euo pipefail
lumora=$1 source=$2 out=$3
rm -rf "$out" && mkdir -p "$out"
data="$out/data"
export LC_ALL=C.UTF-8 HOME="$out/home" XDG_CACHE_HOME="$out/cache" XDG_DATA_HOME="$out/share"
# Accepts the first indexing and lets it finish.
printf 'tap 240 300\nsettle\ntap 240 300\nsettle\n' >"$out/index.script"
run() {
    "$lumora" --headless --fixed-dt 0.0166667 --screen 480 --clock "2014-05-14 09:41:00" \
        --setting WeatherFeedURL=http://127.0.0.1:9/forecastrss \
        --setting GeoLookupURL=http://127.0.0.1:9/yql \
        --setting ForecastURL=http://127.0.0.1:9/v1/forecast \
        --setting ReverseGeocodingURL=http://127.0.0.1:9/reverse "$@"
}
# The files below a folder with their checksums, the desktop's folder left out.
sums() { (cd "$1" && find . -path ./desktop -prune -o -type f -print | sort | xargs sha256sum); }
fail() { echo "$1"; exit 1; }

run --data-dir "$data" --script "$out/index.script" >"$out/demo.log" 2>&1 ||
    fail "the demo's run failed: $(cat "$out/demo.log")"
grep -q '<string>device image</string>' "$data/host.plist" || fail "the demo's folder is not recorded"
sums "$data" >"$out/demo-before.txt"
[ -s "$data/icons.plist" ] || fail "the demo wrote no catalogue"

cp -r "$source/tests/data/desktop" "$out/desktop-fixture"
(
    . "$source/scripts/desktop-env.sh" "$out/desktop-fixture"
    run --data-dir "$data" --desktop --script "$out/index.script" >"$out/desktop.log" 2>&1
) || fail "the desktop's run failed: $(cat "$out/desktop.log")"
sums "$data" >"$out/demo-after.txt"
diff "$out/demo-before.txt" "$out/demo-after.txt" || fail "the desktop's run changed the demo's files"
grep -q 'org.example.Notes.desktop' "$data/desktop/icons.plist" ||
    fail "the desktop's catalogue is not in its own folder"
grep -q '<string>desktop</string>' "$data/desktop/host.plist" || fail "the desktop's folder is not recorded"

# The desktop's folder named as a device image's data directory, and a desktop whose folder a
# device image wrote: both refused, every file there kept (a missing settings.plist, shared by
# the hosts, is written before the host is known).
mkdir -p "$out/other"
run --data-dir "$out/other/desktop" --frames 1 >"$out/device-first.log" 2>&1 ||
    fail "the device image's run failed: $(cat "$out/device-first.log")"
while read -r folder options; do
    sums "$folder" >"$out/refused-before.txt"
    code=0
    output=$(
        . "$source/scripts/desktop-env.sh" "$out/desktop-fixture"
        run --frames 1 $options 2>&1
    ) || code=$?
    [ "$code" -eq 2 ] || fail "$options: exit status $code, expected 2: $output"
    case $output in
    *"$folder holds what was arranged on the "*) ;;
    *) fail "$options: the refusal does not say why: $output" ;;
    esac
    (cd "$folder" && sha256sum --quiet -c "$out/refused-before.txt") ||
        fail "$options: a file of the refused folder changed"
done <<CASES
$data/desktop --data-dir $data/desktop
$out/other/desktop --data-dir $out/other --desktop
CASES
echo "the demo's files stayed as they were; each host's folder is refused to the other"
