#!/usr/bin/env bash
# Builds the three trees: build/win (the release: Sondral.exe for Windows 95 and later, its zip and installer),
# build/win64 (the test tree: the same program and the Windows test programs for x86-64, run under 64-bit Wine)
# and build/native (the logic and its tests, which also run every other test).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
cmake --preset win >/dev/null
cmake --build --preset win -j"$jobs"
cmake --preset win64 >/dev/null
cmake --build --preset win64 -j"$jobs"
cmake --preset native >/dev/null
cmake --build --preset native -j"$jobs"
