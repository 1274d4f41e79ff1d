#!/usr/bin/env bash
# Checks the C++ sources against .clang-format without touching them. Lists every file that would change
# and exits non-zero if there is one. CLANG_FORMAT picks the binary (default: clang-format).
# Usage: scripts/format-check.sh [file...]   (no files: every source under the code folders)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
files=()
for f in "$@"; do
    files+=("$(realpath -m -- "$f")")  # named from the caller's folder
done
cd "$root"
clang_format="${CLANG_FORMAT:-clang-format}"
dirs=(engine framework data units board art screens services debug app tools tests bench)

if ! command -v "$clang_format" >/dev/null; then
    echo "format-check: $clang_format not found (Debian package clang-format)" >&2
    exit 2
fi

if [ "${#files[@]}" -eq 0 ]; then
    existing=()
    for d in "${dirs[@]}"; do
        [ -d "$d" ] && existing+=("$d")
    done
    # Tracked files when this is a checkout, so build output and scratch files are never checked.
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        mapfile -t files < <(git ls-files -- "${existing[@]}" | grep -E '\.(cpp|h)$')
    else
        mapfile -t files < <(find "${existing[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
    fi
fi

existing_files=()
for f in "${files[@]}"; do
    [ -f "$f" ] && existing_files+=("$f")
done
[ "${#existing_files[@]}" -eq 0 ] && { echo "format-check: no files"; exit 0; }

# clang-format names each file it would change in a "code should be clang-formatted" diagnostic; any other
# error (a bad .clang-format, an unreadable file) stops the check.
report="$(printf '%s\0' "${existing_files[@]}" |
    xargs -0 -n 64 -P 4 "$clang_format" --style=file --dry-run --Werror 2>&1 >/dev/null || true)"
violation='^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*'
if other="$(grep -E '^[^[:space:]]+:[0-9]+:[0-9]+: error: |^([^[:space:]]*: )?error: ' <<<"$report" | grep -v 'code should be clang-formatted')"; then
    echo "format-check: $clang_format failed:" >&2
    echo "$other" >&2
    exit 2
fi
mapfile -t unformatted < <(sed -n "s/$violation/\\1/p" <<<"$report" | sort -u)

if [ "${#unformatted[@]}" -gt 0 ]; then
    echo "format-check: ${#unformatted[@]} of ${#existing_files[@]} files differ from .clang-format:" >&2
    printf '  %s\n' "${unformatted[@]}" >&2
    echo "Fix with: $clang_format -i <file...>" >&2
    exit 1
fi
echo "format-check: ${#existing_files[@]} files formatted"
