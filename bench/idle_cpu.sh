#!/usr/bin/env bash
# Idle cost of the window: lumora in a real window under Xvfb, at the root ring of the demo
# device (indexed once, headless, on a temporary data directory removed at exit), left alone.
# Measures the CPU time of lumora, all threads (utime + stime of /proc/PID/stat), and of the X
# server that composes its frames, over SECONDS after a 5 s warm-up; prints one line per run
# and the medians.
# Usage: bench/idle_cpu.sh LUMORA [SECONDS] [RUNS] [LUMORA OPTIONS...]   (needs xvfb-run)
# "--frames 100000000" as an option gives the loop that draws every step, for comparison.
# IDLE_TAPS="X,Y X,Y ..." taps those window pixels after the warm-up, 2 s apart, and measures
# what is shown then: IDLE_TAPS="216,610 300,230" opens the settings menu, then the organizer
# (the 1136 x 640 window of the 568-point screen; needs xdotool).
set -euo pipefail
lumora=$(realpath "$1") seconds=${2:-20} runs=${3:-3}
shift $(($# < 3 ? $# : 3))
extra=("$@")
work=$(mktemp -d /tmp/lumora-idle-XXXXXX)
trap 'rm -rf "$work"' EXIT
export IDLE_TAPS=${IDLE_TAPS:-}
# The runs' own cache of program binaries, and every network service at a closed port.
export XDG_CACHE_HOME="$work/cache"
mapfile -t settings < <("$(dirname "$0")/../scripts/offline-settings.sh")
printf 'tap 240 300\nsettle\ntap 240 300\nwait 1.1\n' >"$work/index.script"
"$lumora" --headless --fixed-dt 0.0166667 --data-dir "$work/data" "${settings[@]}" \
    --script "$work/index.script" >/dev/null 2>&1

# One run: the CPU ticks the window and the X server used over the measured seconds. The
# server is xvfb-run's other child.
measure() {
    xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
        lumora=$1 data=$2 seconds=$3; shift 3
        ticks() { awk "{print \$14 + \$15}" /proc/$1/stat; }
        server=$(pgrep -P $PPID -x Xvfb)
        "$lumora" --data-dir "$data" "$@" >/dev/null 2>&1 &
        pid=$!
        sleep 5
        for tap in $IDLE_TAPS; do
            window=$(xdotool search --pid $pid | head -1)
            xdotool mousemove --window "$window" "${tap%,*}" "${tap#*,}" click 1
            sleep 2
        done
        before=$(ticks $pid) server_before=$(ticks $server)
        sleep "$seconds"
        after=$(ticks $pid) server_after=$(ticks $server)
        kill $pid
        wait $pid 2>/dev/null || true
        echo $((after - before)) $((server_after - server_before))' \
        _ "$lumora" "$work/data" "$seconds" "${settings[@]}" ${extra[@]+"${extra[@]}"}
}

tick=$(getconf CLK_TCK)
percent() { awk -v t="$1" -v hz="$tick" -v s="$seconds" 'BEGIN{printf "%.2f", 100*t/hz/s}'; }
median() { sort -g | awk '{a[NR]=$1} END{print a[int((NR+1)/2)]}'; }
lumora_percents=() server_percents=() total_percents=()
for run in $(seq "$runs"); do
    read -r ticks server_ticks < <(measure)
    lumora_percents+=("$(percent "$ticks")")
    server_percents+=("$(percent "$server_ticks")")
    total_percents+=("$(percent $((ticks + server_ticks)))")
    echo "run $run: lumora $ticks ticks, X server $server_ticks ticks in ${seconds} s =" \
        "${lumora_percents[-1]} + ${server_percents[-1]} = ${total_percents[-1]} % of a core"
done
echo "median: lumora $(printf '%s\n' "${lumora_percents[@]}" | median)," \
    "X server $(printf '%s\n' "${server_percents[@]}" | median)," \
    "both $(printf '%s\n' "${total_percents[@]}" | median) % of a core"
