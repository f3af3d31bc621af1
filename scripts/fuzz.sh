#!/usr/bin/env bash
# Runs every libFuzzer target of tests/fuzz for SECONDS each (default 60), starting from its
# saved corpus. New inputs collect in build-fuzz/corpus/<target>. An input that crashes, leaks,
# hangs or runs out of memory is copied into tests/fuzz/corpus/<target>/, so every later test
# run replays it, and the script fails.
set -euo pipefail
seconds=${1:-60}
cd "$(dirname "$0")/.."
scripts/install-deps.sh

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

status=0
for corpus in tests/fuzz/corpus/*/; do
    target=$(basename "$corpus")
    work=build-fuzz/corpus/$target
    findings=build-fuzz/findings/$target
    rm -rf "$findings"
    mkdir -p "$work" "$findings"
    echo "Fuzzing $target for ${seconds} s"
    if ! build-fuzz/tests/fuzz/lumora_fuzz_"$target" "$work" "$corpus" \
        -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -max_len=1048576 \
        -artifact_prefix="$findings/" -print_final_stats=1 >"build-fuzz/$target.log" 2>&1; then
        status=1
        tail -40 "build-fuzz/$target.log"
        cp "$findings"/* "$corpus" 2>/dev/null || true
        echo "$target: a finding was saved into $corpus"
    else
        grep -E "^stat::number_of_executed_units" "build-fuzz/$target.log" || true
    fi
done
exit $status
