#!/usr/bin/env bash
# Builds (installing what is missing) the game and its tools, and starts the game. Extra arguments go
# to the game.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
bash "$root/scripts/setup.sh" default
cmake --build "$root/build/default" --target rowfall artgen save-inspect -j "$(nproc)"
exec "$root/build/default/app/rowfall" "$@"
