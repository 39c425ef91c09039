#!/usr/bin/env bash
# Installs what is missing, builds only what the program needs (the engine,
# the program and its help pages; no tests, no benchmarks) with optimisation
# in a folder of its own, build-run/, and starts the program. Arguments go to
# the program. The test command (scripts/test.sh) builds everything in build/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" program
folder="$root/build-run"
cmake -S "$root" -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DQX_BUILD_TESTS=OFF -DQX_BUILD_BENCH=OFF >/dev/null
cmake --build "$folder" -j "$(nproc)" --target quandrelix_program
if [ -x "$folder/bin/quandrelix" ]; then
  exec "$folder/bin/quandrelix" "$@"
fi
echo "The program was not built: is Qt 6 installed (qt6-base-dev)?" >&2
exit 1
