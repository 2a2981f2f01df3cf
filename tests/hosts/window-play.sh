#!/usr/bin/env bash
# Run inside a virtual X server: starts the desktop host, starts a new game from the title with the mouse, holds
# the up and then the right arrow key once the hero is in the town, and presses Esc. Exits with the host's
# status; its log goes to LOG.
# Usage: window-play.sh PROGRAM LOG
set -u
program=$1
log=$2

saves=$(mktemp -d)
trap 'rm -rf "$saves"' EXIT
# The hero is fixed, so that the new game passes the hero choice.
"$program" --verbose --size 640x360 --saves "$saves" --hero 0 2>"$log" &
host=$!
stop() {
    kill -TERM "$host" 2>/dev/null
    wait "$host"
    exit "$1"
}
# Waits up to a minute and a half for a line of the log.
await() {
    for _ in $(seq 180); do
        grep -q "$1" "$log" && return 0
        kill -0 "$host" 2>/dev/null || return 1
        sleep 0.5
    done
    return 1
}
window=$(timeout 60 xdotool search --sync --name '^Paperblade$' | head -n 1)
[[ -n $window ]] || { echo "no window appeared" >&2; stop 3; }
await "music name is 0.ogg" || { echo "the title did not come" >&2; stop 4; }
sleep 2
# The title's first entry, at (703, 248) of its 925x520 layout; a press that lasts a few frames.
xdotool mousemove --window "$window" 486 172 mousedown 1
sleep 0.3
xdotool mouseup 1
await "transport to map:4" || { echo "no game started" >&2; stop 5; }
sleep 3
xdotool keydown Up
sleep 0.5
xdotool keyup Up
xdotool keydown Right
sleep 0.5
xdotool keyup Right
sleep 1
xdotool key Escape
for _ in $(seq 20); do
    kill -0 "$host" 2>/dev/null || break
    sleep 0.5
done
kill -TERM "$host" 2>/dev/null
wait "$host"
