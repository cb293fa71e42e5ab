#!/usr/bin/env bash
# Installs the Debian packages the build, the tests, the demo and CI need, if
# any is missing. Run as root on Debian 12.
set -euo pipefail

packages=(
  # the build, with the sanitizers (g++ brings their runtimes)
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-svg-dev libgl-dev
  # gzip, zstd, xz and bzip2 input; the tools write the tests' compressed
  # data
  zlib1g-dev libzstd-dev liblzma-dev libbz2-dev zstd xz-utils bzip2
  # the tests and the benchmarks; the fonts the pictures are measured in
  libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core
  # the windows without a display (xvfb-run)
  xvfb xauth
  # the interactive map's test loads the page in a headless browser
  chromium
  # the manual pages' test renders each page as man does
  groff-base man-db
  # the Debian package (cpack -G DEB finds its dependencies with dpkg-shlibdeps)
  dpkg-dev
  # R's Sammon mapping, the peer the large-set engine is tested and timed
  # against
  r-base-core r-cran-mass
  # the Python module and its tests: Debian's python3 with pybind11, numpy,
  # pytest, and Dask with its distributed scheduler and dataframes
  python3-dev pybind11-dev python3-numpy python3-pytest python3-dask python3-distributed
  python3-pandas
  # CI: the format check over the files git tracks, the fuzz targets (clang
  # and its fuzzer runtime), the checks of the page's script and of the
  # Python files (scripts/lint.sh)
  git clang-format clang libclang-rt-14-dev nodejs pyflakes3
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
