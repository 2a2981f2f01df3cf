#!/usr/bin/env bash
# Checks the formatting, then builds with warnings as errors and runs the tests under ASan and UBSan.
# Options go to ctest, as in: ./test.sh -R Stream
set -euo pipefail
cd "$(dirname "$0")"
build='build-test'

tools/install-packages.sh --test

find src hosts tools tests bench \( -name '*.h' -o -name '*.cpp' \) -print0 |
    xargs -0 -P "$(nproc)" -n 32 clang-format --dry-run --Werror

cmake -S . -B $build -G Ninja -DCMAKE_BUILD_TYPE=Test -DCMAKE_CXX_FLAGS_TEST='-Og -g1' \
    -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=mold -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=mold \
    -DPAPERBLADE_TESTS=ON -DPAPERBLADE_SANITIZE=ON -DPAPERBLADE_WERROR=ON
cmake --build $build
ctest --test-dir $build --parallel "$(nproc)" --timeout 300 --output-on-failure --no-tests=error "$@"
