#!/usr/bin/env bash
# clang-tidy with the repository's .clang-tidy over the window code (the toolkit, the forms, the controls' windows,
# the program's wiring and the Win32 sides of the seams), as the x86-64 Windows test tree compiles it.
#   tidy_win_check.sh SOURCE_DIR WIN_BUILD_DIR
set -euo pipefail
source=$1 build=$2
cd "$source"
if [ ! -f "$build/compile_commands.json" ]; then
  echo "no $build/compile_commands.json: build the win64 tree first"
  exit 1
fi
mapfile -t files < <(git ls-files 'wingui/*.cpp' 'program/*.cpp' '*/win/*.cpp' 'controls/gallery/*.cpp')
# clang parses for the mingw-w64 target with that compiler's own C++ library headers.
cxx=$(ls -d /usr/lib/gcc/x86_64-w64-mingw32/*-posix/include/c++ | head -1)
args=(-extra-arg=--target=x86_64-w64-mingw32 "-extra-arg=-isystem$cxx" "-extra-arg=-isystem$cxx/x86_64-w64-mingw32"
      -extra-arg=-Wno-unknown-warning-option)
# A window procedure's parameters are handles and pointers passed as integers: the cast is the Win32 contract.
checks='-performance-no-int-to-ptr'
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! run-clang-tidy -quiet -p "$build" -j "$(nproc)" -checks="$checks" \
    -header-filter='/(wingui|program|ui/win|controls/win|platform/win)/[^/]*\.h$' "${args[@]}" "${files[@]}" \
    >"$log" 2>&1; then
  grep -E "(warning|error): " "$log" | sort -u || tail -40 "$log"
  echo "clang-tidy found faults in the window sources above"
  exit 1
fi
echo "clang-tidy: ${#files[@]} window sources clean"
