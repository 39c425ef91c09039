#!/usr/bin/env bash
# Runs the engine's test executable and the program's, one per area, each
# once as a whole process in shuffled order: a test that leaves process-wide
# state behind breaks a later one here, where ctest's one-process-per-test
# run cannot see it. The seed is printed; QX_TEST_SEED repeats a run.
# Usage: test-whole.sh BUILD_FOLDER
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin="$root/$1/bin"
seed=${QX_TEST_SEED:-$(( (RANDOM * 32768 + RANDOM) % 99999 + 1 ))}
echo "== every test executable whole, shuffled with --gtest_random_seed=$seed"

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

run_one() {
  local exe=$1 seed=$2 logs=$3
  local name work
  name=$(basename "$exe")
  work=$(mktemp -d)
  if (cd "$work" && QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 timeout 900 \
        "$exe" --gtest_shuffle --gtest_random_seed="$seed" >"$logs/$name.log" 2>&1); then
    echo "passed  $name"
  else
    echo "FAILED  $name"
    touch "$logs/$name.failed"
  fi
  rm -rf "$work"
}
export -f run_one

find "$bin" -maxdepth 1 -type f -executable \( -name 'engine_tests' -o -name 'app_tests_*' \) -print0 |
  sort -z | xargs -0 -P "$(nproc)" -I{} bash -c 'run_one "$@"' _ {} "$seed" "$logs"

failed=0
for marker in "$logs"/*.failed; do
  [ -e "$marker" ] || continue
  failed=1
  log="${marker%.failed}.log"
  echo "== $(basename "${marker%.failed}") (seed $seed)"
  grep -E -A4 ': Failure$' "$log" | head -60 || true
  grep -E '^\[  FAILED  \] ' "$log" | sort -u | head -20 || true
done
if [ "$failed" -ne 0 ]; then
  echo "== whole-executable runs failed; repeat with QX_TEST_SEED=$seed"
  exit 1
fi
echo "== every test executable passed whole (seed $seed)"
