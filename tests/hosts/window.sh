#!/usr/bin/env bash
# Run inside a virtual X server: starts the desktop host, clicks into its window, resizes the window and clicks
# the same place again, presses Esc, and closes the window if the game is still running then. Exits with the
# host's status; its log goes to LOG.
# Usage: window.sh PROGRAM LOG
set -u
program=$1
log=$2

saves=$(mktemp -d)
trap 'rm -rf "$saves"' EXIT
"$program" --verbose --size 640x360 --saves "$saves" 2>"$log" &
host=$!
window=$(timeout 60 xdotool search --sync --name '^Paperblade$' | head -n 1)
if [[ -z $window ]]; then
    echo "no window appeared" >&2
    kill -TERM "$host"
    wait "$host"
    exit 3
fi
sleep 3
xdotool mousemove --window "$window" 160 90 click 1
sleep 1
# The same place of a larger window is the same place of the game.
xdotool windowsize "$window" 960 540
sleep 1
xdotool mousemove --window "$window" 240 135 click 1
sleep 1
xdotool key Escape
sleep 1
for _ in $(seq 20); do
    kill -0 "$host" 2>/dev/null || break
    sleep 0.5
done
kill -TERM "$host" 2>/dev/null
wait "$host"
