#!/usr/bin/env bash
# Installs what is missing, builds with optimisation (without the tests), and
# runs the engine's benchmarks, then the program's (its windows on the
# offscreen platform). Arguments go to both, e.g. --benchmark_filter=Init.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" build-release -DCMAKE_BUILD_TYPE=Release \
  -DQX_BUILD_APP=ON -DQX_BUILD_BENCH=ON -DQX_BUILD_TESTS=OFF
"$root/build-release/bin/quandrelix_bench" "$@"
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$root/build-release/bin/quandrelix_app_bench" "$@"
