#!/usr/bin/env bash
# The long form of the random player: 100,000 frames (MONKEY_FRAMES) for each seed in MONKEY_SEEDS
# (default 1), each from a fresh data folder, on the default build. The first broken rule or crash
# fails the run with the seed, the frame and the rule; the folder is kept under build/monkey/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
frames="${MONKEY_FRAMES:-100000}"
seeds="${MONKEY_SEEDS:-1}"

if [ ! -x build/default/app/rowfall ]; then
    bash scripts/setup.sh default scripts/test-packages.txt
    cmake --build build/default --target rowfall -j4
fi
mkdir -p build/monkey
for seed in $seeds; do
    folder="build/monkey/seed-$seed"
    rm -rf "$folder"
    start=$(date +%s)
    if ! build/default/app/rowfall --headless --monkey "$frames" --seed "$seed" --data-dir "$folder"; then
        echo "monkey: seed $seed failed; data folder and log kept in $folder" >&2
        exit 1
    fi
    echo "monkey: seed $seed, $frames frames in $(( $(date +%s) - start )) s"
    rm -rf "$folder"
done
