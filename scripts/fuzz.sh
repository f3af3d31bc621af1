#!/usr/bin/env bash
# Runs every libFuzzer target of tests/fuzz for SECONDS each (default 60), starting from its
# saved corpus; the targets run side by side, as many at once as there are cores. New inputs
# collect in build-fuzz/corpus/<target>. An input that crashes, leaks, hangs or runs out of
# memory is copied into tests/fuzz/corpus/<target>/, so every later test run replays it, and
# the script fails.
set -euo pipefail
seconds=${1:-60}
cd "$(dirname "$0")/.."
scripts/install-deps.sh

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

# One target's run; answers whether it found nothing.
fuzz_target() {
    local corpus=$1 target work findings
    target=$(basename "$corpus")
    work=build-fuzz/corpus/$target
    findings=build-fuzz/findings/$target
    rm -rf "$findings"
    mkdir -p "$work" "$findings"
    build-fuzz/tests/fuzz/lumora_fuzz_"$target" "$work" "$corpus" \
        -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -max_len=1048576 \
        -artifact_prefix="$findings/" -print_final_stats=1 >"build-fuzz/$target.log" 2>&1
}

# Reports one finished target: its statistics, or its log's end and the saved finding.
report_target() {
    local corpus=$1 result=$2 target
    target=$(basename "$corpus")
    echo "Fuzzed $target for ${seconds} s"
    if [ "$result" -eq 0 ]; then
        grep -E "^stat::number_of_executed_units" "build-fuzz/$target.log" || true
        return 0
    fi
    tail -40 "build-fuzz/$target.log"
    cp build-fuzz/findings/"$target"/* "$corpus" 2>/dev/null || true
    echo "$target: a finding was saved into $corpus"
    return 1
}

corpora=(tests/fuzz/corpus/*/)
slots=$(nproc)
status=0
for ((first = 0; first < ${#corpora[@]}; first += slots)); do
    batch=("${corpora[@]:first:slots}")
    pids=()
    for corpus in "${batch[@]}"; do
        fuzz_target "$corpus" &
        pids+=($!)
    done
    for i in "${!batch[@]}"; do
        result=0
        wait "${pids[$i]}" || result=$?
        report_target "${batch[$i]}" "$result" || status=1
    done
done
exit $status
