#!/usr/bin/env bash
# Builds the game and starts it. --build-only stops after the build; other options go to the game (see --help).
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
build=$root/build

"$root/tools/install-packages.sh"
[[ -f $build/build.ninja ]] || cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build"

case ${1:-} in
    --build-only) exit 0 ;;
    --help | -h) exec "$build/bin/paperblade" --help ;;
esac

if [[ -n ${DISPLAY:-}${WAYLAND_DISPLAY:-} ]]; then
    exec "$build/bin/paperblade" "$@"
fi

echo "There is no display to open a window on, so the demo is played without one."
shots=$build/demo
rm -rf "$shots"
mkdir -p "$shots"
cd "$shots"
status=0
"$build/bin/playtest" "$@" "$root/hosts/playtest/demo.txt" >answers.jsonl || status=$?
shopt -s nullglob
shots_written=("$shots"/*.png)
if ((${#shots_written[@]})); then
    echo "Screenshots:"
    printf '  %s\n' "${shots_written[@]}"
fi
if ((status != 0)); then
    echo "The demo failed (status $status); its answers are in $shots/answers.jsonl" >&2
    exit 1
fi
