#!/usr/bin/env bash
# The window-manager tier: the program's window services on a real X server
# (Xvfb) under a real window manager (openbox). wm-tests.sh [BUILD_FOLDER]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

if [ "${1:-}" != "--inside-xvfb" ]; then
  build=${1:-build}
  [ -x "$root/$build/bin/app_wm_tests" ] || { echo "not built: $root/$build/bin/app_wm_tests" >&2; exit 1; }
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" --inside-xvfb "$build"
fi

# Inside the X server: openbox, then the tests, which wait until it has
# announced itself.
build=$2
config=$(mktemp -d)
# openbox reads its configuration from XDG_CONFIG_HOME: an empty folder gives
# its defaults whatever the machine holds.
XDG_CONFIG_HOME="$config" openbox --sm-disable >/dev/null 2>&1 &
wm=$!
status=0
run_tier() { QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 XDG_RUNTIME_DIR="$config" "$root/$build/bin/app_wm_tests" "$@"; }
# A real X server and window manager answer in their own time: a tier that
# fails is run once more, and only a second failure counts.
if ! run_tier; then
  echo "== the window-manager tier failed; running it once more"
  run_tier || status=$?
fi
kill "$wm" 2>/dev/null || true
wait "$wm" 2>/dev/null || true
rm -rf "$config"
exit $status
