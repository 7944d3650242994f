#!/usr/bin/env bash
# Builds the libFuzzer programs (preset fuzz: clang with ASan/UBSan) and runs each harness for a number of inputs.
#   tests/fuzz/run.sh [-j JOBS] RUNS [HARNESS ...]     (no harness named: all of them)
# Each run starts from the committed seeds in tests/fuzz/corpus/<harness> and grows a working corpus in
# build/fuzz/corpus/<harness>; the committed corpus is not touched. A crash is saved under build/fuzz/crashes/ and
# ends that harness's run; copy its minimal input (libFuzzer's -minimize_crash) into the committed corpus with
# the fix, so the ordinary ctest replays it from then on. Exits non-zero when any harness found something.
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs=1
if [ "${1:-}" = "-j" ]; then jobs=$2; shift 2; fi
runs=${1:?usage: tests/fuzz/run.sh [-j JOBS] RUNS [HARNESS ...]}
shift
if [ $# -eq 0 ]; then
  set -- $(sed -n '/^set(sondralFuzzHarnesses/,/^)/{/^  /p}' tests/fuzz/CMakeLists.txt)
fi
command -v clang++ >/dev/null || { echo "clang++ is needed (scripts/setup.sh installs it)"; exit 2; }
nice -n 10 cmake --preset fuzz >/dev/null
nice -n 10 cmake --build --preset fuzz -j"$(nproc)" >/dev/null

out=build/fuzz
mkdir -p "$out/logs" "$out/crashes"
run_one() {
  local name=$1
  mkdir -p "$out/corpus/$name"
  # The fuzzer's own leak check stays on; max_len keeps inputs to the size of the real data.
  if nice -n 10 "$out/bin/fuzz_$name" -runs="$runs" -max_len=4096 -print_final_stats=1 \
       -artifact_prefix="$out/crashes/$name-" "$out/corpus/$name" "tests/fuzz/corpus/$name" \
       >"$out/logs/$name.log" 2>&1; then
    local done_line
    done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$out/logs/$name.log" | tail -1)
    echo "$name: ${done_line:-finished (see $out/logs/$name.log)}"
  else
    echo "$name: FOUND a fault: $(grep -E 'ERROR|invariant broken' "$out/logs/$name.log" | head -1)"
    echo "  input: $(grep -o "$out/crashes/$name-[^ ]*" "$out/logs/$name.log" | head -1); log: $out/logs/$name.log"
    return 1
  fi
}
export -f run_one
export out runs
printf '%s\n' "$@" | xargs -P "$jobs" -I{} bash -c 'run_one {}'
