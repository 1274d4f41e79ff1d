#!/usr/bin/env bash
# Soak: the scripted player over many levels in the ASan + UBSan build of rowfall. Fails on any
# sanitizer report or leak, on a level that does not end within the player's frame bound (the player
# itself fails past it), on a missing level line, and when the peak resident memory still grows
# between the first memory line (after 20 levels) and the last by more than SOAK_GROWTH_MIB.
#   scripts/soak.sh [LEVELS=200] [SEED=1]     (CI runs 30 levels: too few for the memory check)
# Builds rowfall in build/asan when it is missing; the run's output is kept in build/asan/soak.log.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
levels="${1:-200}"
seed="${2:-1}"
growth_limit="${SOAK_GROWTH_MIB:-16}"
exe=build/asan/app/rowfall
if [ ! -x "$exe" ]; then
  bash scripts/setup.sh asan scripts/test-packages.txt
  cmake --build build/asan --target rowfall -j "${SOAK_JOBS:-4}"
fi
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
log=build/asan/soak.log
start=$(date +%s)
status=0
# The quarantine is kept small so that ASan's own holding of freed blocks levels off early and the
# memory lines show the game's.
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:quarantine_size_mb=32" \
LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  "$exe" --headless --autoplay "$levels" --seed "$seed" --data-dir "$data" >"$log" 2>&1 || status=$?
seconds=$(( $(date +%s) - start ))

fail() {
  echo "soak: FAILED: $*" >&2
  tail -n 40 "$log" >&2
  exit 1
}
[ "$status" -eq 0 ] || fail "rowfall exited with status $status"
if grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|did not end in' "$log"; then
  fail "$(grep -m1 -E 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|did not end in' "$log")"
fi
played=$(grep -cE '^level [0-9]+ (win|lose) reward [0-9]+ gold [0-9]+ frames [0-9]+$' "$log" || true)
[ "$played" -eq "$levels" ] || fail "$played level lines for $levels levels"
longest=$(awk '/^level [0-9]+ (win|lose) /{ if ($NF > m) m = $NF } END { print m + 0 }' "$log")
memory=$(awk '/^memory after [0-9]+ levels peak [0-9]+ MiB$/{ printf "%s:%s ", $3, $6 }' "$log")
first=$(awk '/^memory after /{ print $6; exit }' "$log")
last=$(awk '/^memory after /{ v = $6 } END { print v }' "$log")
lines=$(grep -c '^memory after ' "$log" || true)
echo "soak: $levels levels under ASan + UBSan in $seconds s, no report, no leak; longest level $longest frames"
echo "soak: peak resident MiB by level: ${memory:-none}"
if [ "$lines" -ge 2 ]; then
  grown=$(( last - first ))
  [ "$grown" -le "$growth_limit" ] || fail "peak memory grew by $grown MiB from the first memory line to the last"
  echo "soak: memory flat: +$grown MiB from level 20 to level $levels (limit $growth_limit)"
fi
