#!/usr/bin/env bash
# Idle cost of the window: lumora in a real window under Xvfb, at the root ring of the demo
# device (indexed once, headless, on a temporary data directory removed at exit), left alone.
# Measures the process's CPU time, all threads (utime + stime of /proc/PID/stat), over SECONDS
# after a 5 s warm-up; prints one line per run and the median.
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
closed=http://127.0.0.1:9
export IDLE_TAPS=${IDLE_TAPS:-}
settings=(--setting "WeatherFeedURL=$closed/forecastrss" --setting "GeoLookupURL=$closed/yql")
printf 'tap 240 300\nsettle\ntap 240 300\nwait 1.1\n' >"$work/index.script"
"$lumora" --headless --fixed-dt 0.0166667 --data-dir "$work/data" "${settings[@]}" \
    --script "$work/index.script" >/dev/null 2>&1

# One run: the CPU ticks the window used over the measured seconds.
measure() {
    xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
        lumora=$1 data=$2 seconds=$3; shift 3
        "$lumora" --data-dir "$data" "$@" >/dev/null 2>&1 &
        pid=$!
        sleep 5
        for tap in $IDLE_TAPS; do
            window=$(xdotool search --pid $pid | head -1)
            xdotool mousemove --window "$window" "${tap%,*}" "${tap#*,}" click 1
            sleep 2
        done
        before=$(awk "{print \$14 + \$15}" /proc/$pid/stat)
        sleep "$seconds"
        after=$(awk "{print \$14 + \$15}" /proc/$pid/stat)
        kill $pid
        wait $pid 2>/dev/null || true
        echo $((after - before))' _ "$lumora" "$work/data" "$seconds" "${settings[@]}" \
        ${extra[@]+"${extra[@]}"}
}

tick=$(getconf CLK_TCK)
results=()
for run in $(seq "$runs"); do
    ticks=$(measure)
    percent=$(awk -v t="$ticks" -v hz="$tick" -v s="$seconds" 'BEGIN{printf "%.2f", 100*t/hz/s}')
    echo "run $run: $ticks ticks in ${seconds} s = $percent % of a core"
    results+=("$percent")
done
printf '%s\n' "${results[@]}" | sort -g | awk '{a[NR]=$1} END{print "median: " a[int((NR+1)/2)] " % of a core"}'
