#!/usr/bin/env bash
# Builds the optimised game and measures it with its real content at 1280x720: the CPU of a frame before
# OpenGL in the busiest fight and on the fullest screens, a town frame drawn by Mesa's software rasteriser
# on one thread, every map change, the memory of a long stretch of play, and the size of the assets.
# Prints each figure beside its limit; the exit status is 1 when one is missed.
#   bench/run.sh [--frames N]     (N frames measured in each series, 1500 unless given)
set -uo pipefail
cd "$(dirname "$0")/.."
build='build-bench-release'
readonly assetLimitMb=30

cmake -S . -B $build -G Ninja -DCMAKE_BUILD_TYPE=Release -DPAPERBLADE_TESTS=ON \
    -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=mold -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=mold >/dev/null || exit 2
cmake --build $build -j 4 --target bench_game assets || exit 2

echo "$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs), $(nproc) cores," \
    "load $(cut -d' ' -f1-3 /proc/loadavg)"
missed=0
run() {
    "$@" || { [ $? -eq 1 ] && missed=1 || exit 2; }
}
run $build/bin/bench_game fight "$@"
run $build/bin/bench_game screens "$@"
# The software rasteriser draws in the game's thread alone, so that its CPU time holds all the work and its
# memory no pool of threads of its own.
export LP_NUM_THREADS=0
run $build/bin/bench_game town "$@"
run $build/bin/bench_game maps "$@"
run $build/bin/bench_game memory "$@"

assetsKb=$(du -sk $build/assets | cut -f1)
assetsMb=$(awk "BEGIN { printf \"%.1f\", $assetsKb / 1024 }")
verdict=$(awk "BEGIN { print ($assetsKb / 1024 <= $assetLimitMb) ? \"met\" : \"MISSED\" }")
printf '%-60s %9s MB   at most %-8s %s\n' "assets: the compiled content" "$assetsMb" "$assetLimitMb" "$verdict"
[ "$verdict" = met ] || missed=1
exit $missed
