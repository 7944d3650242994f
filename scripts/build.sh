#!/usr/bin/env bash
# Builds both trees: build/win (Sondral.exe and its Windows test programs) and build/native (logic + tests).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
cmake --preset win >/dev/null
cmake --build --preset win -j"$jobs"
cmake --build --preset win --target package
cmake --preset native >/dev/null
cmake --build --preset native -j"$jobs"
