#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds minnow and its tests in three trees, then runs every test of all
# three in one ctest run:
#   build-gcc      g++, Release       every layer, and the benchmark builds
#   build-clang    clang++, Release   every layer but the commands of the README and docs/
#                                     (they use the default compiler, so
#                                     build-gcc's run is the same)
#   build-minsize  g++, MinSizeRel    unit, process and artifact (the install
#                                     and the fuzz targets are the same as
#                                     in build-gcc)
# With a tree of each compiler, the packaging layer's checks that build with
# both compiler families or take minnow in-tree both ways run each family
# and each way once over the run (tests/packaging/CMakeLists.txt says why).
# The trees are the test command's own: the README's demo command builds
# build/, and neither makes the other rebuild or clear a cache.
# Extra arguments go to ctest: `bash tests/run-all.sh -L unit` runs one layer,
# and `bash tests/run-all.sh -LE fuzz-long` every layer but the libFuzzer
# runs (20 s per target in the clang tree), which a run with no arguments,
# CI's, includes.
# JOBS (default: the machine's processors) is how many commands run at once:
# compilers in the builds, tests in ctest, and the commands each checker
# starts, which read it from the environment.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
export JOBS=$jobs

# Each tree: its folder, C and C++ compilers, build type, then its options.
trees=(
  "build-gcc gcc g++ Release -DMINNOW_BUILD_BENCHMARKS=ON -DMINNOW_TEST_PACKAGING_AND_FUZZ=ON
   -DMINNOW_TEST_README=ON -DMINNOW_TEST_QUIET_FAMILIES=own -DMINNOW_TEST_INTREE_WAYS=fetchcontent"
  "build-clang clang clang++ Release -DMINNOW_BUILD_BENCHMARKS=OFF -DMINNOW_TEST_PACKAGING_AND_FUZZ=ON
   -DMINNOW_TEST_README=OFF -DMINNOW_TEST_QUIET_FAMILIES=own -DMINNOW_TEST_INTREE_WAYS=subdirectory"
  "build-minsize gcc g++ MinSizeRel -DMINNOW_BUILD_BENCHMARKS=OFF -DMINNOW_TEST_PACKAGING_AND_FUZZ=OFF
   -DMINNOW_TEST_README=OFF"
)
for tree in "${trees[@]}"; do
  read -r -d '' dir cc cxx type options <<<"$tree" || true
  # shellcheck disable=SC2086  # the options are words
  cmake -S . -B "$dir" -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_BUILD_TYPE="$type" -DMINNOW_BUILD_TESTS=ON $options >/dev/null
  cmake --build "$dir" -j "$jobs"
done

# One test tree over the three builds, so ctest ends with a single summary line.
mkdir -p build-all
printf 'subdirs("%s" "%s" "%s")\n' "$PWD/build-gcc" "$PWD/build-clang" "$PWD/build-minsize" \
  > build-all/CTestTestfile.cmake
ctest --test-dir build-all --output-on-failure -j "$jobs" "$@"
