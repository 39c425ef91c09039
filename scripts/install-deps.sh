#!/usr/bin/env bash
# Installs the Debian 12 packages of one set, and only those that are missing:
#   install-deps.sh program   what the program needs to build and run
#                             (scripts/run.sh)
#   install-deps.sh tests     the program's set and what the tests and the
#                             benchmarks add (scripts/test.sh, scripts/bench.sh)
set -euo pipefail

program_packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6network6 qt6-qpa-plugins libgl-dev
  libxml2-dev libxcb1-dev
)
test_packages=(
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth openbox x11-utils socat xdotool xclip
  locales
)

set_name=${1:-}
case "$set_name" in
  program) packages=("${program_packages[@]}") ;;
  tests) packages=("${program_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: install-deps.sh program|tests" >&2; exit 2 ;;
esac

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

[ "$set_name" = tests ] || exit 0

# The tests read numbers in a ","-decimal locale too, and a currency sign
# with no Windows-1252 form in a Japanese one.
for wanted in de_DE ja_JP; do
  if ! locale -a 2>/dev/null | grep -qi "^${wanted}\.utf8$"; then
    "${sudo_cmd[@]}" sed -i "s/^# *${wanted}.UTF-8 UTF-8/${wanted}.UTF-8 UTF-8/" /etc/locale.gen
    "${sudo_cmd[@]}" locale-gen >/dev/null
  fi
done
