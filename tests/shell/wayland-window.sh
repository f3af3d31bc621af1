#!/usr/bin/env bash
# A window on a Wayland session with no X server, under weston's headless backend on a socket
# of the test's own (output scale 2):
#   with a seat (the test's weston module), the window opens on SDL's Wayland driver with EGL,
#   maps (its toplevel configured and acknowledged), draws its frames into the surface at twice
#   the window's size, and writes --screenshot after --frames;
#   without one (the backend as it stands), SDL's Wayland start would crash: the run falls back
#   to headless and says why.
# Exits 77 (skipped) only when weston cannot start at all.
# Usage: wayland-window.sh LUMORA SEAT_MODULE OUTDIR
set -euo pipefail
lumora=$1 seat=$2 out=$3
rm -rf "$out" && mkdir -p "$out"
command -v weston >/dev/null || { echo "weston is not installed"; exit 77; }
runtime=$(mktemp -d)
chmod 700 "$runtime"
compositor=
cleanup() {
    [ -z "$compositor" ] || stop_weston
    rm -rf "$runtime"
}
trap cleanup EXIT

# Starts weston on a socket of its own (extra options as arguments); 77 when it will not come up.
start_weston() {
    socket=lumora-test-$$-$1
    shift
    XDG_RUNTIME_DIR=$runtime timeout 120 weston --no-config --backend=headless-backend.so \
        --socket="$socket" --idle-time=0 --scale=2 --log="$out/$socket.log" "$@" &
    compositor=$!
    for _ in $(seq 100); do
        [ -S "$runtime/$socket" ] && return 0
        kill -0 "$compositor" 2>/dev/null || break
        sleep 0.1
    done
    echo "weston did not start:"
    cat "$out/$socket.log" 2>/dev/null || true
    exit 77
}

stop_weston() {
    kill "$compositor" 2>/dev/null || true
    wait "$compositor" 2>/dev/null || true
    compositor=
}

closed=http://127.0.0.1:9
run_lumora() {
    local name=$1
    shift
    env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" "$@" timeout 60 \
        "$lumora" --setting "ForecastURL=$closed/v1/forecast" \
        --setting "GeocodingURL=$closed/v1/search" --setting "ReverseGeocodingURL=$closed/reverse" \
        --setting "WeatherFeedURL=$closed/forecastrss" --setting "GeoLookupURL=$closed/yql" \
        --screen 480 --scale 1.5 --frames 20 --data-dir "$out/$name-data" \
        --screenshot "$out/$name.png" >"$out/$name.out" 2>"$out/$name.log" || {
        echo "lumora ended with status $? on $name:"
        tail -n 20 "$out/$name.log"
        exit 1
    }
}

# The width and height a PNG's header gives.
png_size() { python3 -c "import struct,sys; print(*struct.unpack('>II', open(sys.argv[1],'rb').read()[16:24]))" "$1"; }

expect_log() {
    grep -qF "$2" "$out/$1.log" || { echo "$1: the log lacks \"$2\":"; grep -v '^\[' "$out/$1.log" | head -n 20; exit 1; }
}

start_weston seat --modules="$seat"
run_lumora wayland WAYLAND_DEBUG=client
expect_log wayland "Lumora: Window on SDL's wayland video driver with EGL: 720 x 480, drawn at 1440 x 960 pixels"
expect_log wayland "xdg_surface@"
grep -qE -- '-> xdg_surface@[0-9]+\.ack_configure' "$out/wayland.log" || { echo "the window was never configured"; exit 1; }
grep -qE -- '-> wl_surface@[0-9]+\.set_buffer_scale\(2\)' "$out/wayland.log" || { echo "the surface's buffers are not at the output's scale"; exit 1; }
frames=$(grep -cE -- '-> wl_surface@[0-9]+\.attach\(wl_buffer@' "$out/wayland.log" || true)
[ "$frames" -ge 20 ] || { echo "only $frames buffers reached the compositor for 20 frames"; exit 1; }
[ "$(png_size "$out/wayland.png")" = "720 480" ] || { echo "no 720 x 480 screenshot"; exit 1; }
stop_weston

start_weston seatless
run_lumora seatless
expect_log seatless "Lumora: The Wayland compositor offers no seat"
grep -q "Window on SDL" "$out/seatless.log" && { echo "a window opened without a seat"; exit 1; }
[ "$(png_size "$out/seatless.png")" = "720 480" ] || { echo "the headless run wrote no screenshot"; exit 1; }
echo "a Wayland window drew $frames frames at scale 2; without a seat the run went headless"
