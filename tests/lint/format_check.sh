#!/usr/bin/env bash
# Every C and C++ source is as clang-format leaves it under the repository's .clang-format.
#   format_check.sh SOURCE_DIR
set -euo pipefail
cd "$1"
mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.c')
if ! clang-format --dry-run --Werror "${files[@]}" 2>/tmp/sondral-format.$$; then
  grep -E "^[^ ].*(warning|error):" /tmp/sondral-format.$$ | cut -d: -f1 | sort -u | sed 's/^/not formatted: /'
  rm -f /tmp/sondral-format.$$
  echo "run: git ls-files '*.cpp' '*.h' '*.c' | xargs clang-format -i"
  exit 1
fi
rm -f /tmp/sondral-format.$$
echo "clang-format: ${#files[@]} files as formatted"
