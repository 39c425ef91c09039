#!/usr/bin/env bash
# Installs what is missing, builds with optimisation (without the tests), and
# runs the engine's benchmarks, then the program's (its windows on the
# offscreen platform), then the program's keystroke benchmarks once more on a
# real X display (Xvfb, the xcb platform). Arguments go to each run, e.g.
# --benchmark_filter=Init.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" tests
"$root/scripts/build.sh" build-release -DCMAKE_BUILD_TYPE=Release \
  -DQX_BUILD_APP=ON -DQX_BUILD_BENCH=ON -DQX_BUILD_TESTS=OFF
bin="$root/build-release/bin"
echo "== the engine"
"$bin/quandrelix_bench" "$@"
echo "== the program, offscreen platform"
QT_QPA_PLATFORM=offscreen "$bin/quandrelix_app_bench" "$@"
# The keystrokes again where every change is drawn and sent to an X server.
echo "== the program's keystrokes, xcb platform on Xvfb"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1600x1000x24 -nolisten tcp" \
  "$bin/quandrelix_app_bench" --benchmark_filter='KeystrokeLargePrint|KeyBurst' "$@"
