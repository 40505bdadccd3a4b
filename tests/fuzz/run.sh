#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs one fuzz target for a number of seconds, starting from its checked-in
# seed corpus (copied, so the checked-in one stays as it is). Fails on any
# finding. usage: run.sh TARGET_BINARY SEED_DIR SECONDS [extra libFuzzer flags]
set -euo pipefail
target=$1 seeds=$2 seconds=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -max_len=4096 \
  -print_final_stats=1 -artifact_prefix="$work/" "$@" "$work" "$seeds"
