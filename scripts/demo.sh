#!/usr/bin/env bash
# Installs what is missing, builds, and shows one program: aminomap mapping the
# bundled sample (the default), or coilview mapping its helix
# (`bash scripts/demo.sh coilview`). In the window when there is a display,
# otherwise with the program's batch driver into out/.
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-aminomap}
if [[ "$program" != aminomap && "$program" != coilview ]]; then
  echo "usage: bash scripts/demo.sh [aminomap|coilview]" >&2
  exit 2
fi
bash scripts/install-deps.sh
bash scripts/build.sh build -DAMINOMAP_BENCH=OFF
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  exec "build/apps/$program"
fi
mkdir -p out
cd out
if [[ "$program" == coilview ]]; then
  ../build/apps/coilview-batch settings 50 1.00 27 on start status render helix.png \
    project status export-csv helix.csv render placed.png
  echo "Wrote out/helix.png, out/placed.png and out/helix.csv"
  exit 0
fi
sample=samples/proteins64.seq
../build/apps/aminomap-batch open-seq "../$sample" status export-csv start.csv \
  continue continue continue status export-csv mapped.csv render map.png plot figure.png \
  plot-errors errors.png
echo "Wrote out/start.csv, out/mapped.csv, out/map.png (the window's picture), out/figure.png"
echo "and out/errors.png (figures for a paper) and out/error.txt"
