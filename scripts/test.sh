#!/usr/bin/env bash
# Installs what is needed, builds both trees and runs every test (native and under Wine) with one ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
ctest --preset native -j"$(nproc)"
