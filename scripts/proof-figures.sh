#!/usr/bin/env bash
# The performance figures side by side, from one run of the optimised build (build/default):
#   - the heaviest battle frame: the slowest single frame and the mean frame of the largest fight
#     (60 heroes against 160) and of the firing fight (15 against 40 with projectiles);
#   - the simulation speed against real time of the scripted player headless over LEVELS levels;
#   - the peak resident memory over the same levels (its line every 20 levels);
#   - the profile's save and load against mono's BinaryFormatter on the same record.
#   scripts/proof-figures.sh [LEVELS=200]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
levels="${1:-200}"
build=build/default
bash scripts/setup.sh default scripts/test-packages.txt
cmake --build "$build" --target rowfall bench_units bench_projectiles bench_save_vs_mono -j "${PROOF_JOBS:-4}" >/dev/null

# One counter of one benchmark from Google Benchmark's JSON.
counter() {
  awk -v name="\"$2\":" '$1 == name { gsub(",", "", $2); printf "%.0f", $2; exit }' "$1"
}
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

"$build/bench/bench_units" --benchmark_filter='BM_FightScaling/60/160' --benchmark_format=json >"$out/units.json" 2>/dev/null
"$build/bench/bench_projectiles" --benchmark_format=json >"$out/firing.json" 2>/dev/null

start=$(date +%s%N)
"$build/app/rowfall" --headless --autoplay "$levels" --seed 1 --data-dir "$out/data" >"$out/autoplay.log"
wall_ns=$(( $(date +%s%N) - start ))
frames=$(awk '/^rowfall: autoplay /{ print $(NF-1) }' "$out/autoplay.log")
memory=$(awk '/^memory after /{ printf "%s:%s ", $3, $6 }' "$out/autoplay.log")
peak=$(awk '/^memory after /{ if ($6 > m) m = $6 } END { print m + 0 }' "$out/autoplay.log")
first=$(awk '/^memory after /{ print $6; exit }' "$out/autoplay.log")

echo "=== proof figures ($(git rev-parse --short HEAD), $(nproc) cores, load $(cut -d' ' -f1 /proc/loadavg)) ==="
printf '%-44s %s\n' "heaviest battle frame, 60 v 160:" \
  "slowest $(counter "$out/units.json" slowest_frame_us) us, mean $(counter "$out/units.json" us_per_frame) us (a 60 Hz frame is 16667 us)"
printf '%-44s %s\n' "heaviest battle frame, 15 v 40 firing:" \
  "slowest $(counter "$out/firing.json" slowest_frame_us) us, busiest second $(counter "$out/firing.json" busiest60_us) us a frame"
awk -v f="$frames" -v ns="$wall_ns" -v n="$levels" 'BEGIN {
  game = f / 60; wall = ns / 1e9
  printf "%-44s %.0f s of game time in %.1f s: %.0fx real time, %.2f s a level\n", "simulation, " n " levels headless:", game, wall, game / wall, wall / n }'
printf '%-44s %s\n' "peak resident memory, $levels levels headless:" "$peak MiB (at level 20: $first MiB); by level: $memory"
echo "profile save and load against mono's BinaryFormatter:"
"$build/bench/bench_save_vs_mono" | sed 's/^/  /'
