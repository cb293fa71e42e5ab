#!/usr/bin/env bash
# Installs what is missing, builds, and maps the bundled sample: in the window
# when there is a display, otherwise with aminomap-batch into out/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh build -DAMINOMAP_BENCH=OFF
sample=samples/proteins64.seq
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  exec build/apps/aminomap
fi
mkdir -p out
cd out
../build/apps/aminomap-batch open-seq "../$sample" status export-csv start.csv \
  continue continue continue status export-csv mapped.csv render map.png
echo "Wrote out/start.csv, out/mapped.csv, out/map.png and out/error.txt"
