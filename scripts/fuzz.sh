#!/usr/bin/env bash
# Builds the save-file libFuzzer targets (preset "fuzz", clang) and runs them for about a minute in all:
# the reader from the committed streams, with inputs up to 1 MB so that large hostile streams are
# reachable, then the writer from generated values. Any crash, sanitizer report, hang (10 s per input)
# or allocation over 128 MB is a finding: the run fails and the input is kept under build/fuzz/findings/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
seconds="${FUZZ_SECONDS:-60}"
reader_seconds=$(( seconds * 2 / 3 ))
writer_seconds=$(( seconds - reader_seconds ))

bash scripts/setup.sh fuzz scripts/test-packages.txt
cmake --build build/fuzz --target fuzz_nrbf fuzz_nrbf_writer -j "$(nproc)"

corpus="$(mktemp -d)"
writer_corpus="$(mktemp -d)"
trap 'rm -rf "$corpus" "$writer_corpus"' EXIT
cp tests/fixtures/nrbf/*.bin "$corpus/"
mkdir -p build/fuzz/findings
run() {
    local target="$1" time="$2" corpus_dir="$3"
    shift 3
    if ! "build/fuzz/tests/fuzz/$target" -max_total_time="$time" -timeout=10 -malloc_limit_mb=128 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix=build/fuzz/findings/ "$@" "$corpus_dir"; then
        echo "fuzz: $target finding kept under build/fuzz/findings/" >&2
        exit 1
    fi
}
run fuzz_nrbf "$reader_seconds" "$corpus" -max_len=1048576 -len_control=0
run fuzz_nrbf_writer "$writer_seconds" "$writer_corpus" -max_len=4096 -len_control=0
