#!/bin/sh
# Runs a command and checks how it ends: expect-exit.sh STATUS PATTERN COMMAND [ARGS...]
# passes when the command exits with STATUS and its output (stdout and stderr) holds PATTERN.
expected_status=$1
pattern=$2
shift 2
output=$("$@" 2>&1)
status=$?
if [ "$status" -ne "$expected_status" ]; then
    printf 'exit status %s, expected %s\n%s\n' "$status" "$expected_status" "$output"
    exit 1
fi
if ! printf '%s\n' "$output" | grep -q -- "$pattern"; then
    printf 'output lacks "%s":\n%s\n' "$pattern" "$output"
    exit 1
fi
