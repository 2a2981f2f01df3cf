#!/usr/bin/env bash
# Plays the whole campaign from a new game for both hero classes, and the first stage on every difficulty, on an
# optimised build without sanitizers; each run prints its table of stages. Options go to the test program, as in:
# tests/hosts/campaign.sh --gtest_filter='Classes/WholeCampaign.*/1'
set -euo pipefail
cd "$(dirname "$0")/../.."
build='build-release'

cmake -S . -B $build -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=mold -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=mold -DPAPERBLADE_TESTS=ON
cmake --build $build --target test_hosts playtest assets
PAPERBLADE_CAMPAIGN_STAGES=16 $build/bin/test_hosts --gtest_filter='*Campaign*' "$@"
