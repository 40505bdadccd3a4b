// SPDX-License-Identifier: MIT
// Standard mode: the same program in the default face on minnow
// and on glibc prints the same lines, and the lines are POSIX's results.
#include <gtest/gtest.h>

#include <string>

#include "scratch.h"
#include "trace.h"

namespace {

TEST(StandardMode, DescriptorCallsGiveMinusOneAndErrnoAndStrchrFindsTheTerminator) {
  trace::Options options;
  options.args = {scratch::fresh_folder("standard-minnow")};
  const trace::Run minnow = trace::run(trace::program("standard_mode"), options);
  options.args = {scratch::fresh_folder("standard-glibc")};
  const trace::Run glibc = trace::run(trace::program("standard_mode_glibc"), options);
  ASSERT_EQ(minnow.exit_code, 0) << minnow.summary();
  ASSERT_EQ(glibc.exit_code, 0);
  EXPECT_EQ(minnow.out, glibc.out);
  EXPECT_EQ(minnow.err, "written\n");
  // The lines themselves, so that a fault both libraries shared would show.
  for (const char *line :
       {"read(-1, buffer, 1) = -1 errno 9\n", "write(-1, \"x\", 1) = -1 errno 9\n",
        "write(2, \"written\\n\", 8) = 8 errno 0\n",
        "open(\"/nonexistent/minnow\", O_RDONLY) = -1 errno 2\n", "close(-1) = -1 errno 9\n",
        "lseek(-1, 0, SEEK_SET) = -1 errno 9\n", "lseek(fd, 0, 99) = -1 errno 22\n",
        "close(fd) = 0 errno 0\nclose(fd) = -1 errno 9\n",
        "open(path, O_CREAT | O_EXCL | O_WRONLY, 0640) = -1 errno 17\n",
        "fstat(fd, &st) == 0 && (st.st_mode & 0777) == 0640 = 1 errno 0\n",
        "strchr(s, '\\0') == s + 6 = 1 errno 0\n", "*strchr(\"\", 0) == '\\0' = 1 errno 0\n",
        "strstr(s, \"now\") == s + 3 = 1 errno 0\n", "strcasestr(s, \"NOW\") == s + 3 = 1 errno 0\n"}) {
    EXPECT_NE(minnow.out.find(line), std::string::npos) << line << "in\n" << minnow.out;
  }
  // open passes the mode only when it creates a file.
  const auto opens = minnow.named("open");
  ASSERT_EQ(opens.size(), 4u) << minnow.summary();
  EXPECT_EQ(opens[1].args[2], 0) << "O_RDONLY: no mode";
  EXPECT_EQ(opens[2].args[2], 0640);
}

}  // namespace
