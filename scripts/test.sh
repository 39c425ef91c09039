#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the engine's tests
# and the program's tests of its end by signal under AddressSanitizer and
# UndefinedBehaviorSanitizer first, then every
# test executable of the normal build whole and shuffled, then the
# window-manager tier under Xvfb, then every test of the normal build one per
# process (its ctest summary closes the output).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" tests

"$root/scripts/build.sh" build-asan -DQX_WERROR=ON -DQX_SANITIZE=ON -DQX_BUILD_APP=OFF -DQX_BUILD_BENCH=OFF
echo "== engine tests under AddressSanitizer and UndefinedBehaviorSanitizer"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$root/build-asan" --output-on-failure -j "$(nproc)" --timeout 300

# The program's end while a pop-up menu or a message box is open, under the
# same sanitizers: the sanitizer build holds only that test executable of the
# program (and the program's code it links).
"$root/scripts/build.sh" build-asan -DQX_BUILD_APP=ON
echo "== the program's end by signal under AddressSanitizer and UndefinedBehaviorSanitizer"
QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  "$root/build-asan/bin/app_tests_exit" --gtest_shuffle

"$root/scripts/build.sh" build -DQX_WERROR=ON
whole=0
bash "$root/scripts/test-whole.sh" build || whole=$?
echo "== window-manager tests under Xvfb and openbox"
"$root/scripts/wm-tests.sh" build
echo "== all tests"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$root/build" --output-on-failure -j "$(nproc)" --timeout 300
exit "$whole"
