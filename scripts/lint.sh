#!/usr/bin/env bash
# Checks the files no compiler reads: each JavaScript file git tracks must
# parse, and pyflakes must find nothing (unused imports and names, undefined
# names) in any Python file git tracks.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
git ls-files -z '*.js' | xargs -0 -r -n 1 node --check
git ls-files -z '*.py' | xargs -0 -r pyflakes3
