#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The long fuzz run: each target for SECONDS (default 600) from its seed
# corpus, then one summary line per target (executions, coverage, findings,
# duration) in the form of docs/testing.md's table.
# usage: tests/fuzz/long-run.sh [SECONDS] [BUILD_DIR]   (BUILD_DIR: a clang build)
# Set PARALLEL=1 to run the three targets at the same time.
set -uo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-600}
build=${2:-build-clang}
logs=$(mktemp -d)

run_one() {
  local t=$1 start=$SECONDS
  tests/fuzz/run.sh "$build/tests/fuzz/fuzz_$t" "tests/fuzz/corpus/$t" "$seconds" >"$logs/$t.log" 2>&1
  echo "$? $((SECONDS - start))" >"$logs/$t.status"
}

for t in sprintf printf strings; do
  if [[ ${PARALLEL:-0} == 1 ]]; then run_one "$t" & else run_one "$t"; fi
done
wait

echo "| target | executions | coverage (edges) | features | corpus | findings | duration |"
echo "|---|---|---|---|---|---|---|"
for t in sprintf printf strings; do
  read -r status duration <"$logs/$t.status"
  execs=$(grep -o 'number_of_executed_units: [0-9]*' "$logs/$t.log" | grep -o '[0-9]*$')
  done_line=$(grep -E '(DONE|INITED) +cov' "$logs/$t.log" | tail -1)
  cov=$(sed -E 's/.*cov: ([0-9]+).*/\1/' <<<"$done_line")
  ft=$(sed -E 's/.*ft: ([0-9]+).*/\1/' <<<"$done_line")
  corp=$(sed -E 's/.*corp: ([0-9]+).*/\1/' <<<"$done_line")
  findings=$([[ $status == 0 ]] && echo none || echo "FAILED (see $logs/$t.log)")
  echo "| $t | ${execs:-?} | ${cov:-?} | ${ft:-?} | ${corp:-?} inputs | $findings | ${duration} s |"
done
