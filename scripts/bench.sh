#!/usr/bin/env bash
# Installs what is missing, builds with optimisation, and runs the benchmarks.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" build-release -DCMAKE_BUILD_TYPE=Release -DQX_BUILD_APP=OFF
"$root/build-release/bin/quandrelix_bench" "$@"
