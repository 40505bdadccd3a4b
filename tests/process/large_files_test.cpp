// SPDX-License-Identifier: MIT
// The large-file names (open64, lseek64, pread64, stat64, fopen64, fseeko64,
// mmap64, readdir64, ...) through the real kernel on a sparse file past
// 4 GiB: large_files.c, compiled in standard mode on minnow and on glibc,
// under _GNU_SOURCE, under _LARGEFILE64_SOURCE alone, and with
// _FILE_OFFSET_BITS=64 as well, must print the same lines, and each line must
// give the result and errno of its line in large_files_cases.h.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>

#include <cerrno>
#include <string>

#include "large_files_cases.h"
#include "scratch.h"
#include "trace.h"

namespace {

// The lines the program must print, from the table.
std::string expected_output() {
  std::string out;
#define EXPECTED_LINE(call, result, error)                                                 \
  out += std::string(#call) + " = " + std::to_string(static_cast<long long>(result)) + \
         " errno " + std::to_string(error) + "\n";
  LARGE_FILE_CASES(EXPECTED_LINE)
#undef EXPECTED_LINE
  return out;
}

class LargeFiles : public testing::TestWithParam<const char *> {};

TEST_P(LargeFiles, EveryLargeFileNameGivesGlibcsResultsPastFourGiB) {
  const std::string program = std::string("large_files_") + GetParam();
  trace::Options options;
  options.args = {scratch::fresh_folder(program + "-minnow")};
  const trace::Run minnow = trace::run(trace::program(program), options);
  options.args = {scratch::fresh_folder(program + "-glibc")};
  const trace::Run glibc = trace::run(trace::program(program + "_glibc"), options);
  ASSERT_EQ(minnow.exit_code, 0) << minnow.summary();
  ASSERT_EQ(glibc.exit_code, 0);
  EXPECT_EQ(minnow.out, glibc.out);
  EXPECT_EQ(glibc.out, expected_output());
  EXPECT_EQ(minnow.out, expected_output());
}

INSTANTIATE_TEST_SUITE_P(FeatureMacros, LargeFiles,
                         testing::Values("gnu_source", "largefile64_source", "file_offset_bits"),
                         [](const testing::TestParamInfo<const char *> &info) {
                           return std::string(info.param);
                         });

}  // namespace
