#!/usr/bin/env bash
# Makes the Debian package from a build folder (default: build-release),
# installs it with apt as a user would, runs the installed programs from
# another folder, and removes the package again. Run as root on Debian 12.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-release}
rm -f "$dir"/aminomap_*.deb
(cd "$dir" && cpack -G DEB >/dev/null)
package=$(ls "$PWD/$dir"/aminomap_*.deb)
version=$(dpkg-deb -f "$package" Version)
export DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq "$package" >/dev/null
trap 'apt-get remove -y -qq aminomap >/dev/null' EXIT
scratch=$(mktemp -d)
cd "$scratch"
for program in aminomap-batch coilview-batch aminomap coilview aminomap-cli; do
  shown=$("/usr/bin/$program" --version)
  [[ $shown == "$program $version" ]] || { echo "$program --version: $shown" >&2; exit 1; }
done
echo "installed: $(/usr/bin/aminomap-batch --version)"
status=$(/usr/bin/coilview-batch start status render helix.png)
[[ $status == *$'\nactive: 51\n'* && -s helix.png ]] || { echo "coilview-batch: $status" >&2; exit 1; }
man -w aminomap-batch >/dev/null
contents=$(dpkg-deb -c "$package")
if [[ $contents == */aminomap/_engine* ]]; then
  /usr/bin/python3 -c 'import aminomap, sys; sys.exit(aminomap.__file__.startswith("/usr/lib/") == False)'
fi
cd / && rm -rf "$scratch"
