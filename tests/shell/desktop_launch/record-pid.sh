#!/bin/sh
# A desktop program for the launch test: writes its pid to OUTDIR/started, and "TERM" to
# OUTDIR/ended when asked to end politely. Ends by itself after a minute, saying nothing, so
# that a failed test leaves nothing behind for long.
# Usage: record-pid.sh OUTDIR
out=$1
trap 'echo TERM > "$out/ended"; exit 0' TERM
echo $$ > "$out/started"
i=0
while [ $i -lt 600 ]; do
    sleep 0.1
    i=$((i + 1))
done
