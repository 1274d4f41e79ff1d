#!/usr/bin/env bash
# Kills: the scripted player in one data folder, killed with SIGKILL at KILLS random instants (up to
# KILLS_MAX_MS after each start) and started again each time, then left to finish a level. After
# every kill the profile must read (never reset, never set aside), the level index must not fall
# below what the run reported, and the player's worth (gold plus the heroes bought) must not fall.
#   scripts/kills.sh [KILLS=200] [SEED=1]     (CI runs 20)
# Uses build/default (built when missing); the driver's report is kept in build/default/kills.log.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
kills="${1:-200}"
seed="${2:-1}"
build=build/default
if [ ! -x "$build/app/rowfall" ] || [ ! -x "$build/tools/kills/rowfall-kills" ]; then
  bash scripts/setup.sh default scripts/test-packages.txt
  cmake --build "$build" --target rowfall rowfall-kills -j "${KILLS_JOBS:-4}"
fi
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
start=$(date +%s)
status=0
"$build/tools/kills/rowfall-kills" --rowfall "$build/app/rowfall" --kills "$kills" --seed "$seed" \
  --data-dir "$data" --max-ms "${KILLS_MAX_MS:-3000}" >"$build/kills.log" 2>&1 || status=$?
grep -A30 'FAILED' "$build/kills.log" | head -n 60 >&2 || true
tail -n 1 "$build/kills.log"
echo "kills: $kills kills in $(( $(date +%s) - start )) s"
exit "$status"
