#!/usr/bin/env bash
# Builds minnow and its tests with g++ (build/) and clang++ (build-clang/),
# then runs every test of both builds in one ctest run.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S . -B build -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ >/dev/null
cmake --build build -j "$jobs"
cmake -S . -B build-clang -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-clang -j "$jobs"

# One test tree over both builds, so ctest ends with a single summary line.
mkdir -p build-all
printf 'subdirs("%s" "%s")\n' "$PWD/build" "$PWD/build-clang" > build-all/CTestTestfile.cmake
ctest --test-dir build-all --output-on-failure -j "$jobs" "$@"
