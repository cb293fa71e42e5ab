#!/usr/bin/env bash
# Configures and builds into the folder given (default: build), with warnings
# as errors. Extra arguments go to CMake (-DAMINOMAP_WERROR=OFF turns that off).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DAMINOMAP_WERROR=ON "$@" >/dev/null
cmake --build "$dir" -j "$(nproc)"
