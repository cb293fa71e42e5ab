#!/usr/bin/env bash
# Builds the fuzz targets with clang into the folder given (default:
# build-fuzz) and runs each for SECONDS (default 30) from its seed corpus.
# Fails on any finding; the input that caused it is kept under
# <folder>/fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
dir=${1:-build-fuzz}
seconds=${2:-30}
CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DAMINOMAP_FUZZ=ON \
  -DAMINOMAP_WERROR=ON -DAMINOMAP_FUZZ_SECONDS="$seconds" >/dev/null
cmake --build "$dir" -j "$(nproc)"
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
