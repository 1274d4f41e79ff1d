#!/usr/bin/env bash
# Builds (installing what is missing) and runs every test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
bash "$root/scripts/setup.sh" default "$root/scripts/test-packages.txt"
cmake --build "$root/build/default" -j "$(nproc)"
cd "$root"
ctest --preset default
