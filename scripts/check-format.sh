#!/bin/sh
# Checks that every C++ file the tree tracks is laid out as .clang-format
# says, with Debian's clang-format 14 (another version lays some lines out
# differently). Lists the files that are not, and exits 1; --fix rewrites
# them in place instead.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"
"$ROOT/scripts/deps.sh" clang-format-14
CF=clang-format-14
command -v "$CF" >/dev/null 2>&1 || CF=/usr/lib/llvm-14/bin/clang-format
files=$(git ls-files '*.cpp' '*.h' '*.cc' '*.hpp')
if [ "${1:-}" = "--fix" ]; then
    echo "$files" | xargs "$CF" -i
    exit 0
fi
bad=$(echo "$files" | xargs "$CF" --dry-run 2>&1 | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)
if [ -n "$bad" ]; then
    echo "check-format.sh: these files are not laid out as .clang-format says:" >&2
    echo "$bad" | sed 's/^/  /' >&2
    echo "mend them with: scripts/check-format.sh --fix (or $CF -i FILE)" >&2
    exit 1
fi
echo "check-format.sh: $(echo "$files" | wc -l) files laid out as .clang-format says"
