#!/usr/bin/env bash
# Launching a desktop app that runs already brings it to the front instead of starting it
# again, and the log names the way taken. Cases:
#   x11        a program with an X window (its _NET_WM_PID): one process, its window asked to
#              the front once through _NET_ACTIVE_WINDOW;
#   no-window  no display and no D-Bus: a second copy is started, as nothing can find the first.
# Run under xvfb-run: desktop-switch.sh LUMORA SOURCE_DIR X11_APP OUTDIR
set -euo pipefail
lumora=$1 source=$2 x11_app=$3 out=$4
here="$source/tests/shell/desktop_switch"
rm -rf "$out" && mkdir -p "$out"
programs=()
cleanup() {
    for pid in "${programs[@]}"; do kill "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT

# case, program, the processes expected, the activations expected, the log's way
cases=(
    "x11|$x11_app|1|1|its X11 window raised through EWMH (_NET_ACTIVE_WINDOW)"
    "no-window|$here/record-start.sh|2|0|no window of it found, a new copy started"
)
for row in "${cases[@]}"; do
    IFS='|' read -r name program processes activations way <<<"$row"
    run="$out/$name"
    mkdir -p "$run/data"
    cp -r "$source/tests/data/desktop" "$run/desktop"
    (
        . "$source/scripts/desktop-env.sh" "$run/desktop"
        cat >"$XDG_DATA_HOME/applications/org.example.Switch.desktop" <<ENTRY
[Desktop Entry]
Type=Application
Name=Switch
Exec="$program" "$run"
ENTRY
        # The second launch comes 2 s after the first: the program has its window by then.
        printf 'tap 240 300\nsettle\ntap 240 300\nwait 1.1\n%s\nwait 2\n%s\nwait 1\n' \
            "launch org.example.Switch.desktop" "launch org.example.Switch.desktop" >"$run/script"
        display_env=()
        [ "$name" = x11 ] || display_env=(-u DISPLAY)
        env "${display_env[@]}" -u DBUS_SESSION_BUS_ADDRESS -u WAYLAND_DISPLAY LC_ALL=C.UTF-8 \
            timeout 60 "$lumora" --headless --data-dir "$run/data" --desktop --screen 480 \
            --setting WeatherFeedURL=http://127.0.0.1:9/forecastrss \
            --setting GeoLookupURL=http://127.0.0.1:9/yql --script "$run/script" \
            >"$run/log.txt" 2>&1
    ) || { echo "$name: lumora failed:"; tail -n 20 "$run/log.txt"; exit 1; }
    # A program records its start once it has its window, and an activation once it has seen
    # the request: wait a little for late ones.
    lines() { wc -l <"$run/$1" 2>/dev/null || echo 0; }
    for _ in $(seq 50); do
        [ "$(lines started)" -ge "$processes" ] && [ "$(lines activated)" -ge "$activations" ] && break
        sleep 0.1
    done
    mapfile -t started <"$run/started"
    programs+=("${started[@]}")
    [ "${#started[@]}" = "$processes" ] ||
        { echo "$name: ${#started[@]} processes started, $processes expected"; exit 1; }
    got=$(lines activated)
    [ "$got" = "$activations" ] ||
        { echo "$name: the window was asked to the front $got times, $activations expected"; exit 1; }
    grep -qF "Switched to org.example.Switch.desktop: $way" "$run/log.txt" ||
        { echo "$name: the log does not say \"$way\":"; tail -n 20 "$run/log.txt"; exit 1; }
    echo "$name: $processes process(es), $activations activation(s): $way"
done
