// SPDX-License-Identifier: MIT
// FILE pointers that are no open stream (stream_checks.c): every stream
// function, handed a closed stream, a closed stdout or pseudo-random bytes
// on the stack or the heap, ends the program with SIGABRT and minnow's line
// naming itself and the pointer; a second fclose dies of SIGABRT on minnow
// as on glibc; and streams closed, reused and reopened in a busy order keep
// the chain of streams sound: every file gets its text and the program
// ends, as on glibc.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "scratch.h"
#include "trace.h"

namespace {

const char *const functions[] = {
    "fclose", "fflush", "fileno",   "setvbuf", "setbuf",  "freopen", "fputc", "putc",
    "fputs",  "fwrite", "fprintf",  "vfprintf", "fgetc",  "getc",    "ungetc", "fgets",
    "fread",  "getline", "getdelim", "fscanf", "vfscanf", "fseek",   "fseeko", "ftell",
    "ftello", "rewind", "fgetpos",  "fsetpos", "feof",    "ferror",  "clearerr"};
const char *const kinds[] = {"closed", "standard", "stack", "heap"};

std::string file_text(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string invalid_line(const char *function, long address) {
  char line[128];
  std::snprintf(line, sizeof line, "minnow: %s(): invalid FILE %#lx\n", function, address);
  return line;
}

TEST(StreamChecks, EveryStreamFunctionHandedNoOpenStreamSaysSoAndDiesOfSigabrt) {
  for (const char *kind : kinds) {
    for (const char *function : functions) {
      SCOPED_TRACE(std::string(function) + " on " + kind);
      trace::Options options;
      options.args = {function, kind, scratch::fresh_folder("checks")};
      const trace::Run run = trace::run(trace::program("stream_checks"), options);
      EXPECT_EQ(run.signal, SIGABRT) << "exit " << run.exit_code << "\n" << run.err;
      ASSERT_EQ(run.reports.size(), 1u) << run.err;
      EXPECT_EQ(run.err, invalid_line(function, run.reports[0]));
    }
  }
}

TEST(StreamChecks, ASecondFcloseDiesOfSigabrtAsOnGlibc) {
  for (const char *program : {"stream_checks", "stream_checks_glibc"}) {
    SCOPED_TRACE(program);
    trace::Options options;
    options.args = {"double_fclose", scratch::fresh_folder(program)};
    const trace::Run run = trace::run(trace::program(program), options);
    EXPECT_EQ(run.signal, SIGABRT) << "exit " << run.exit_code << "\n" << run.err;
    ASSERT_EQ(run.reports.size(), 1u) << run.err;
    if (std::string(program) == "stream_checks") {
      EXPECT_EQ(run.err, invalid_line("fclose", run.reports[0]));
    }
  }
}

TEST(StreamChecks, StreamsClosedReusedAndReopenedKeepTheChainSoundAsOnGlibc) {
  trace::Run runs[2];
  std::string folders[2];
  const char *const programs[] = {"stream_checks", "stream_checks_glibc"};
  for (int i = 0; i < 2; i++) {
    folders[i] = scratch::fresh_folder(std::string("sound-") + programs[i]);
    trace::Options options;
    options.args = {"sound", folders[i]};
    runs[i] = trace::run(trace::program(programs[i]), options);
    EXPECT_EQ(runs[i].exit_code, 0) << programs[i] << " " << runs[i].signal << "\n" << runs[i].err;
  }
  EXPECT_EQ(runs[0].reports, runs[1].reports);
  EXPECT_EQ(runs[0].out, "out\n");
  EXPECT_EQ(runs[1].out, "out\n");
  std::string hundred;
  for (int i = 0; i < 100; i++) hundred += std::to_string(i) + "\n";
  const struct {
    const char *name;
    std::string text;
  } files[] = {{"a", "a1\n"}, {"b", "b1\n"}, {"c", "c1\n"}, {"d", "d1\nd2\n"},
               {"e", "e1\n"}, {"f", "f1\n"}, {"g", "g1\n"}, {"h", hundred}};
  for (const auto &file : files) {
    SCOPED_TRACE(file.name);
    EXPECT_EQ(file_text(folders[0] + "/" + file.name), file.text);
    EXPECT_EQ(file_text(folders[1] + "/" + file.name), file.text);
  }
}

}  // namespace
