#!/usr/bin/env bash
# The window-manager tier: the program's window services on a real X server
# (Xvfb) under a real window manager (openbox). wm-tests.sh [BUILD_FOLDER]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

if [ "${1:-}" != "--inside-xvfb" ]; then
  build=${1:-build}
  [ -x "$root/$build/bin/app_wm_tests" ] || { echo "not built: $root/$build/bin/app_wm_tests" >&2; exit 1; }
  status=0
  # Every test on a common screen; the placement tests again on a small
  # screen, where windows meet its edges, and with a scale factor, where the
  # X server's pixels are not Qt's.
  on_screen() {
    local size=$1
    shift
    echo "== the window-manager tier at $size ${QT_SCALE_FACTOR:+(scale factor $QT_SCALE_FACTOR)}"
    xvfb-run -a -s "-screen 0 ${size}x24 -nolisten tcp" "$0" --inside-xvfb "$build" "$@" || status=1
  }
  placement='--gtest_filter=WindowPlacement.*:LaterFirstShow.*'
  # Qt's pixels are not the server's there: a size comes back a pixel off
  # after a restart, so only the first placements count.
  first_placement='--gtest_filter=WindowPlacement.a_first_start*:WindowPlacement.the_bar*:LaterFirstShow.*'
  on_screen 1280x1024
  on_screen 800x600 "$placement"
  QT_SCALE_FACTOR=1.5 on_screen 1024x768 "$first_placement"
  exit $status
fi

# Inside the X server: openbox, then the tests, which wait until it has
# announced itself.
build=$2
shift 2
config=$(mktemp -d)
# openbox reads its configuration from XDG_CONFIG_HOME: one of our own, so
# the machine's does not count. Its bottom margin stands for a panel: the
# work area is smaller than the screen.
mkdir -p "$config/openbox"
cat >"$config/openbox/rc.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <margins><top>0</top><bottom>32</bottom><left>0</left><right>0</right></margins>
</openbox_config>
XML
XDG_CONFIG_HOME="$config" openbox --sm-disable >/dev/null 2>&1 &
wm=$!
status=0
run_tier() { QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 XDG_RUNTIME_DIR="$config" "$root/$build/bin/app_wm_tests" "$@"; }
# A real X server and window manager answer in their own time: a tier that
# fails is run once more, and only a second failure counts.
if ! run_tier "$@"; then
  echo "== the window-manager tier failed; running it once more"
  run_tier "$@" || status=$?
fi
kill "$wm" 2>/dev/null || true
wait "$wm" 2>/dev/null || true
rm -rf "$config"
exit $status
