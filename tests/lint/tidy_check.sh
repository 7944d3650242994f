#!/usr/bin/env bash
# clang-tidy with the repository's .clang-tidy over the window-free sources, as the native tree compiles them.
#   tidy_check.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source=$1 build=$2
cd "$source"
mapfile -t files < <(git ls-files 'acquisition/*.cpp' 'handoff/*.cpp' 'app/*.cpp' 'fitting/*.cpp' 'spectrum/*.cpp' 'settings/*.cpp' \
  'samplefiles/*.cpp' 'platform/*.cpp' 'platform/posix/*.cpp' 'controls/*.cpp' 'ui/*.cpp' 'simulator/*.cpp' 'viewer/*.cpp' \
  | grep -v '/win/')
log=$(mktemp)
commands=$(mktemp -d)
trap 'rm -rf "$log" "$commands"' EXIT
# The tree's commands less the GCC-only options that clang does not know.
sed -e 's/ -fcx-limited-range//g' "$build/compile_commands.json" >"$commands/compile_commands.json"
if ! run-clang-tidy -quiet -p "$commands" -j "$(nproc)" "${files[@]}" >"$log" 2>&1; then
  grep -E "(warning|error): " "$log" || tail -40 "$log"
  echo "clang-tidy found faults in the sources above"
  exit 1
fi
echo "clang-tidy: ${#files[@]} files clean"
