#!/usr/bin/env bash
# Builds the save-file reader's libFuzzer target (preset "fuzz", clang) and runs it for about a minute
# from the committed streams. Any crash, sanitizer report, hang (10 s per input) or allocation over
# 128 MB is a finding: the run fails and the input is kept under build/fuzz/findings/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
seconds="${FUZZ_SECONDS:-60}"

bash scripts/setup.sh fuzz scripts/test-packages.txt
cmake --build build/fuzz --target fuzz_nrbf -j "$(nproc)"

corpus="$(mktemp -d)"
trap 'rm -rf "$corpus"' EXIT
cp tests/fixtures/nrbf/*.bin "$corpus/"
mkdir -p build/fuzz/findings
if ! build/fuzz/tests/fuzz/fuzz_nrbf -max_total_time="$seconds" -timeout=10 -malloc_limit_mb=128 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix=build/fuzz/findings/ "$corpus"; then
    echo "fuzz: finding kept under build/fuzz/findings/" >&2
    exit 1
fi
