#!/usr/bin/env bash
# Builds minnow and its tests with g++ (build/) and clang++ (build-clang/),
# then runs every test of both builds in one ctest run. Extra arguments go to
# ctest: `bash tests/run-all.sh -L unit` runs one layer.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)

for compiler in gcc:g++:build clang:clang++:build-clang; do
  IFS=: read -r cc cxx dir <<<"$compiler"
  cmake -S . -B "$dir" -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
    -DMINNOW_BUILD_TESTS=ON >/dev/null
  cmake --build "$dir" -j "$jobs"
done

# One test tree over both builds, so ctest ends with a single summary line.
mkdir -p build-all
printf 'subdirs("%s" "%s")\n' "$PWD/build" "$PWD/build-clang" > build-all/CTestTestfile.cmake
ctest --test-dir build-all --output-on-failure -j "$jobs" "$@"
