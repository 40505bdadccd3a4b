// SPDX-License-Identifier: MIT
// Folders and mappings through the real kernel: folders.c on minnow and on
// glibc must print the same, and minnow's listing of a folder of a thousand
// entries must be `ls -f`'s, name for name in the same order.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "scratch.h"
#include "trace.h"

namespace {

using scratch::fresh_folder;

// A folder of 1,000 entries: regular files, every hundredth a folder, a
// symbolic link and a fifo, with names from 3 to 255 bytes (letters, digits,
// spaces and punctuation).
const std::string &big_folder() {
  static const std::string dir = [] {
    const std::string d = fresh_folder("big");
    const std::string filler = "abc-XYZ_0.9 +=,~";
    for (int i = 0; i < 1000; i++) {
      char number[8];
      std::snprintf(number, sizeof number, "%03d", i);
      const size_t length = i % 50 == 1 ? 255 : 3 + static_cast<size_t>(i * 97 % 253);
      std::string name = number;
      while (name.size() < length) name += filler[(name.size() + i) % filler.size()];
      const std::string path = d + "/" + name;
      if (i % 100 == 50) {
        std::filesystem::create_directory(path);
      } else if (i == 7) {
        std::filesystem::create_symlink("000", path);
      } else if (i == 13) {
        EXPECT_EQ(mkfifo(path.c_str(), 0644), 0);
      } else {
        std::ofstream(path) << name.substr(0, i % 40);
      }
    }
    return d;
  }();
  return dir;
}

std::string ls_f(const std::string &dir) {
  std::string out;
  FILE *p = popen(("ls -f '" + dir + "'").c_str(), "r");
  if (p == nullptr) return out;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
  EXPECT_EQ(pclose(p), 0);
  return out;
}

struct Runs {
  trace::Run minnow, glibc;
};

// The scenario on both libraries, each in a folder (the same one when given).
Runs run_both(const std::string &scenario, const std::string &dir = "",
              trace::Options options = {}) {
  Runs r;
  options.args = {scenario, dir.empty() ? fresh_folder(scenario + "-minnow") : dir};
  r.minnow = trace::run(trace::program("folders"), options);
  options.args = {scenario, dir.empty() ? fresh_folder(scenario + "-glibc") : dir};
  r.glibc = trace::run(trace::program("folders_glibc"), options);
  return r;
}

void expect_same_output(const Runs &r) {
  EXPECT_EQ(r.minnow.exit_code, 0) << r.minnow.out;
  EXPECT_EQ(r.glibc.exit_code, 0) << r.glibc.out;
  EXPECT_EQ(r.minnow.out, r.glibc.out);
}

TEST(Folders, ReaddirListsAThousandEntriesInLsMinusFsOrder) {
  const std::string &dir = big_folder();
  const Runs r = run_both("list", dir);
  expect_same_output(r);
  const std::string expected = ls_f(dir);
  EXPECT_EQ(std::count(expected.begin(), expected.end(), '\n'), 1002);
  EXPECT_EQ(r.minnow.out, expected);
}

TEST(Folders, DTypeAndDInoAgreeWithLstatForEveryEntry) {
  const Runs r = run_both("types", big_folder());
  expect_same_output(r);
  for (const char *kind : {" 1\n", " 4\n", " 8\n", " 10\n"})
    EXPECT_NE(r.minnow.out.find(kind), std::string::npos) << "no entry of type" << kind;
}

TEST(Folders, RewinddirGivesTheSameListAgain) {
  const Runs r = run_both("rewind", big_folder());
  expect_same_output(r);
  EXPECT_EQ(r.minnow.out, "1002 entries, the same after rewinddir\n");
}

TEST(Folders, OpendirAndFdopendirFailAsGlibcsDo) {
  const Runs r = run_both("errors");
  expect_same_output(r);
  EXPECT_NE(r.minnow.out.find("fdopendir(file) == NULL: yes, errno 20\n"), std::string::npos)
      << r.minnow.out;
  EXPECT_NE(r.minnow.out.find("opendir(path) == NULL: yes, errno 2\n"), std::string::npos);
  // opendir opens read-only, as a folder, closed on exec.
  bool seen = false;
  for (const trace::Call &call : r.minnow.calls) {
    if (call.name == "open" && call.result == -ENOENT) {
      EXPECT_EQ(call.args[1], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      seen = true;
    }
  }
  EXPECT_TRUE(seen) << r.minnow.summary();
}

TEST(Folders, OpeningAndClosingTenThousandTimesReusesOneDir) {
  trace::Options options;
  options.data_limit = 4 << 20;  // far less than 10,000 buffers
  options.args = {"reuse", big_folder()};
  const trace::Run r = trace::run(trace::program("folders"), options);
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(r.out, "10000 folders opened and closed\n");
  EXPECT_LE(r.named("brk").size(), 4u) << "the heap grew with each opendir";
}

TEST(Mappings, AnonymousAndFileMappingsMremapAndMunmapBehaveAsGlibcs) {
  const Runs r = run_both("map");
  expect_same_output(r);
  EXPECT_NE(r.minnow.out.find("holds 'M'"), std::string::npos) << r.minnow.out;
  EXPECT_NE(r.minnow.out.find("fd, 1) == MAP_FAILED: yes, errno 22\n"), std::string::npos);
}

TEST(Mappings, WritingAPageMadeReadOnlyFaults) {
  const Runs r = run_both("protect");
  EXPECT_EQ(r.minnow.signal, SIGSEGV) << r.minnow.summary();
  EXPECT_EQ(r.glibc.signal, SIGSEGV);
  EXPECT_TRUE(std::any_of(r.minnow.calls.begin(), r.minnow.calls.end(),
                          [](const trace::Call &c) { return c.number == SYS_mprotect; }));
}

}  // namespace
