#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" build
if [ -x "$root/build/bin/quandrelix" ]; then
  exec "$root/build/bin/quandrelix" "$@"
fi
echo "The program was not built: is Qt 6 installed (qt6-base-dev)?" >&2
exit 1
