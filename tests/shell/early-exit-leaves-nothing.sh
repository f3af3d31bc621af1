#!/bin/sh
# A run refused for its --script (a bad line, a file that cannot be read) exits with status 2,
# says why, and leaves nothing in the directory it was started from: every thread it started
# has ended before main returns. Usage: early-exit-leaves-nothing.sh LUMORA
set -eu
lumora=$1
work=$(mktemp -d /tmp/lumora-early-exit-XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir "$work/started-in" "$work/unreadable.script"
printf 'tap 240 300\nno-such-command 1\n' >"$work/bad-line.script"
export HOME="$work/home" XDG_CACHE_HOME="$work/cache" XDG_DATA_HOME="$work/share"
offline=$("$(dirname "$0")/../../scripts/offline-settings.sh")
status=0
while read -r script pattern; do
    output=$(cd "$work/started-in" && "$lumora" --headless --frames 1 --data-dir "$work/data" $offline \
        --script "$work/$script" 2>&1) && code=0 || code=$?
    if [ "$code" -ne 2 ]; then
        printf '%s: exit status %s, expected 2\n%s\n' "$script" "$code" "$output"
        status=1
    fi
    case $output in
    *"$pattern"*) ;;
    *) printf '%s: the output lacks "%s":\n%s\n' "$script" "$pattern" "$output"; status=1 ;;
    esac
    left=$(ls -A "$work/started-in")
    if [ -n "$left" ]; then
        printf '%s: left in the working directory:\n%s\n' "$script" "$left"
        rm -rf "$work/started-in" && mkdir "$work/started-in"
        status=1
    fi
done <<'CASES'
bad-line.script unknown command 'no-such-command'
unreadable.script cannot read script
CASES
exit $status
