#!/bin/sh
# A desktop program with no window: appends its pid to OUTDIR/started and sleeps a minute at
# most, so that a failed test leaves nothing behind for long.
# Usage: record-start.sh OUTDIR
echo $$ >>"$1/started"
exec sleep 60
