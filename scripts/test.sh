#!/usr/bin/env bash
# Installs what is needed, builds both trees and runs every test (native and under Wine) with one ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
# Three tests per processor: most Wine tests wait on the programs they drive, and clang-tidy counts as one test per
# processor.
ctest --preset native -j"$((3 * $(nproc)))"
