#!/usr/bin/env bash
# Fuzzes the targets for a while, four at a time, from inputs made of the build's own content and the kept
# corpus. The kept corpus/ is then made afresh from what was kept and found; whatever a target finds (crash-*,
# leak-*, timeout-*, oom-*) stays in build-fuzz/tests/fuzz/runs/NAME/ beside its log, to be fixed and then
# kept under regressions/NAME/ by the name of the fault. PAPERBLADE_LOG=1 shows the game's log of a run.
# Usage: tests/fuzz/run.sh [SECONDS [TARGET...]]
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-600}
shift || true
root=$(pwd)
build=$root/build-fuzz
here=$root/tests/fuzz

# Warnings are the ordinary build's concern: a fuzz run goes on through them.
cmake -S . -B $build -G Ninja -DCMAKE_BUILD_TYPE=Test -DCMAKE_CXX_FLAGS_TEST='-Og -g1' \
    -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=mold -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=mold \
    -DPAPERBLADE_TESTS=ON -DPAPERBLADE_SANITIZE=ON -DPAPERBLADE_WERROR=OFF -DPAPERBLADE_FUZZ=ON >/dev/null
cmake --build $build -j 4 --target fuzz

runs=$build/tests/fuzz/runs
assets=$build/assets
declare -A longest
while read -r name max_len; do longest[$name]=$max_len; done <$build/tests/fuzz/targets.txt
targets=("$@")
((${#targets[@]})) || targets=("${!longest[@]}")

# Inputs kept in corpus/ are cut to this length, so that the replay stays small and quick; the packs and maps
# of the content are replayed whole from the build.
kept_len=16384

# Makes corpus/NAME afresh: the fewest inputs, of those kept, found and first given, that reach every block
# that any of them reaches.
keep() {
    local name=$1 kept=$runs/$1/kept
    rm -rf "$kept" && mkdir -p "$kept"
    if $build/bin/fuzz_"$name" -merge=1 -use_counters=0 -max_len="$kept_len" -detect_leaks=0 "$kept" \
        $here/corpus/"$name" "$runs/$name/found" "$runs/$name/seeds" >"$runs/$name/merge.log" 2>&1; then
        rm -rf $here/corpus/"$name" && mv "$kept" $here/corpus/"$name"
    fi
}

# The content that each target reads stands as its first inputs; saves and scripts are made by a game.
seed() {
    local name=$1 seeds=$runs/$1/seeds
    rm -rf "$seeds" && mkdir -p "$seeds"
    case $name in
        packs) cp $assets/res*.bin "$seeds"/ && rm "$seeds"/resmap*.bin ;;
        maps) cp $assets/resmap*.bin "$seeds"/ ;;
        animation) cp $assets/*.cedS "$seeds"/ ;;
        particles) cp $assets/*.plist "$seeds"/ ;;
        *) PAPERBLADE_FUZZ_SEEDS=$seeds $build/bin/fuzz_$name -runs=0 "$seeds" >/dev/null 2>&1 ;;
    esac
}

# Leaks are looked for at the end of each replay in the ordinary build, rather than after every input here.
fuzz() {
    local name=$1 out=$runs/$1
    mkdir -p "$out/found" $here/corpus/"$name"
    (cd "$out" && $build/bin/fuzz_"$name" -max_total_time="$seconds" -max_len="${longest[$name]}" \
        -timeout=20 -rss_limit_mb=3072 -malloc_limit_mb=256 -detect_leaks=0 -print_final_stats=1 \
        found seeds $here/corpus/"$name" >log 2>&1) || true
    keep "$name"
    echo "$name: $(grep -E '^stat::number_of_executed_units' "$out/log" | cut -d: -f4) runs," \
        "$(ls "$out" | grep -cE '^(crash|leak|timeout|oom|slow-unit)-') findings"
}

for name in "${targets[@]}"; do seed "$name"; done
for name in "${targets[@]}"; do
    while (($(jobs -rp | wc -l) >= 4)); do wait -n; done
    fuzz "$name" &
done
wait
