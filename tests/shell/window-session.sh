# Shared by the window tests (sourced): starts lumora in a window of scale $window_scale (1.5
# unless set) on a 480-point screen, offline, and drives it with xdotool. Needs $lumora and $out.
#   start_window SCRIPT DATA_DIR DUMP   sets $pid and $window (fails after 30 s without one)
#   click_at X Y                        a click at landscape point X, Y of the scene
#   press_key KEY                       a key press to the window
mapfile -t offline < <("$(dirname "${BASH_SOURCE[0]}")/../../scripts/offline-settings.sh")
window_scale=${window_scale:-1.5}

start_window() {
    "$lumora" "${offline[@]}" --screen 480 --scale "$window_scale" --data-dir "$2" \
        --script "$1" --dump-state "$3" "${@:4}" >/dev/null &
    pid=$!
    window=$(timeout 30 xdotool search --sync --name '^Lumora$' | head -n 1) || true
    if [ -z "$window" ]; then
        kill "$pid" 2>/dev/null || true
        echo "no Lumora window appeared within 30 s" >&2
        exit 1
    fi
}

click_at() {
    set -- $(python3 -c "print(round($1 * $window_scale), round($2 * $window_scale))")
    xdotool mousemove --window "$window" "$1" "$2" click 1
}

press_key() {
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    xdotool key --window "$window" "$1"
}
