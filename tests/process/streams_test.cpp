// SPDX-License-Identifier: MIT
// Streams through the real kernel, scenario by scenario from stream_cases.h:
// streams.c runs on minnow and on glibc; both must report the same values,
// and minnow must make exactly the system calls each case lists. The files
// the scenarios leave behind and the bytes on standard output and error are
// checked too.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "scratch.h"
#include "stream_cases.h"
#include "trace.h"

namespace {

// A system call a case makes.
struct Call {
  std::string name;
  // A negative fd turns the check of the first argument off, which open needs because its first
  // argument is the address of the path.
  long fd = -1;         // the first argument, where it is checked
  std::string text;     // write: the bytes
  long n = -1;          // write: the count; read: the answer; open: the flags
  long offset = 0, whence = 0;
};
Call W(long fd, const std::string &text) { return {"write", fd, text, static_cast<long>(text.size())}; }
// With the text left empty, run_scenario compares the count alone, which suits writes too long to
// spell out in a case.
Call WN(long fd, long n) { return {"write", fd, "", n}; }
// Here n is the answer of the read, so a case does not pin down how many bytes the stream asked
// for; R(fd, 0) expects end of file.
Call R(long fd, long n) { return {"read", fd, "", n}; }
Call OPEN(long flags) { return {"open", -1, "", flags}; }
Call CLOSE(long fd) { return {"close", fd}; }
Call SEEK(long fd, long offset, long whence) { return {"lseek", fd, "", -1, offset, whence}; }
// Only the name of such a call is compared, since run_scenario has no branch for its arguments.
Call CALL(const char *name) { return {name}; }

struct Case {
  const char *expression;
  long value;
  std::vector<Call> calls;
};
// The expression is only turned into text here, as a label for failures; streams.c evaluates it,
// by expanding the same list with its own macro. The calls come last because their number varies,
// down to none.
#define EXPECTATION(expression, value, ...) {#expression, static_cast<long>(value), {__VA_ARGS__}},

// A file that cannot be opened gives an empty string, not an error.
std::string file_text(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Runs {
  trace::Run minnow, glibc;
  std::string minnow_dir, glibc_dir;
};

// Runs one scenario on both libraries, then compares minnow's trace with the cases, pairing the
// i-th report with the i-th group of calls. The runs are handed back so that a test can also check
// output and files.
Runs run_scenario(const std::string &name, const std::vector<Case> &cases,
                  trace::Options options = {}) {
  Runs r;
  r.minnow_dir = scratch::fresh_folder(name + "-minnow");
  // Each run has its own folder, so that neither finds the other's files and both sets can be
  // compared afterwards.
  r.glibc_dir = scratch::fresh_folder(name + "-glibc");
  options.args = {name, r.minnow_dir};
  r.minnow = trace::run(trace::program("streams"), options);
  options.args = {name, r.glibc_dir};
  r.glibc = trace::run(trace::program("streams_glibc"), options);
  // streams.c exits with 99 for a scenario name it does not know and with 98 when a report cannot
  // be written.
  EXPECT_EQ(r.minnow.exit_code, 0) << r.minnow.summary();
  EXPECT_EQ(r.glibc.exit_code, 0) << r.glibc.summary();
  EXPECT_EQ(r.minnow.reports, r.glibc.reports);
  const auto groups = r.minnow.groups();
  EXPECT_EQ(groups.size(), cases.size()) << r.minnow.summary();
  for (size_t i = 0; i < cases.size() && i < groups.size(); i++) {
    const Case &c = cases[i];
    SCOPED_TRACE(c.expression);
    EXPECT_EQ(r.minnow.reports[i], c.value);
    std::vector<trace::Call> made;
    // Calls of these two names are dropped wherever they occur, so cases need not list them.
    for (const trace::Call &call : groups[i])
      if (call.name != "arch_prctl" && call.name != "brk") made.push_back(call);
    // A wrong count does not end the check: the loop below still compares the calls both sides
    // have, which shows where they part.
    EXPECT_EQ(made.size(), c.calls.size()) << r.minnow.summary();
    for (size_t k = 0; k < made.size() && k < c.calls.size(); k++) {
      const Call &want = c.calls[k];
      EXPECT_EQ(made[k].name, want.name) << r.minnow.summary();
      if (want.fd >= 0) {
        EXPECT_EQ(made[k].args[0], want.fd);
      }
      if (want.name == "write") {
        EXPECT_EQ(made[k].args[2], want.n);
        if (!want.text.empty()) {
          EXPECT_EQ(made[k].written, want.text);
        }
      } else if (want.name == "read") {
        EXPECT_EQ(made[k].result, want.n);
      } else if (want.name == "open") {
        EXPECT_EQ(made[k].args[1] & ~O_LARGEFILE, want.n);
      } else if (want.name == "lseek") {
        EXPECT_EQ(made[k].args[1], want.offset);
        EXPECT_EQ(made[k].args[2], want.whence);
      }
    }
  }
  return r;
}

// The name serves twice: as text it is the argument streams.c looks up, and pasted to _CASES it
// picks the list of cases. The ## before __VA_ARGS__ drops the comma when no options are given.
#define RUN_SCENARIO(name, ...) \
  run_scenario(#name, {name##_CASES(EXPECTATION)}, ##__VA_ARGS__)

TEST(Streams, StdoutAndStderrAreUnbufferedAndKeepOrderWithPrintfAndWrite) {
  const Runs r = RUN_SCENARIO(STDOUT_STDERR_KEEP_ORDER);
  std::string big;
  // The same 2,000 letters that main in streams.c puts in its own big; the last is 'x', as 1999 %
  // 26 is 23.
  for (int i = 0; i < 2000; i++) big += static_cast<char>('a' + i % 26);
  EXPECT_EQ(r.minnow.out, "a1b2wxyz\nabc<" + big + ">");
  EXPECT_EQ(r.minnow.err, "3 items in box\n");
}

TEST(Streams, AFileStreamIsWrittenAtFcloseInOneWrite) {
  const Runs r = RUN_SCENARIO(FILE_OUTPUT_WAITS_FOR_FCLOSE);
  EXPECT_EQ(file_text(r.minnow_dir + "/out"), file_text(r.glibc_dir + "/out"));
}

TEST(Streams, NothingBufferedIsLostWhenMainReturns) {
  const Runs r = RUN_SCENARIO(NOTHING_LOST_WHEN_MAIN_RETURNS);
  EXPECT_EQ(file_text(r.minnow_dir + "/kept"), "kept text\n");
  EXPECT_EQ(r.minnow.out, "later");
  // Both go out after the last case, as main returns.
  const auto after = std::vector<trace::Call>(
      r.minnow.calls.begin() + static_cast<long>(r.minnow.report_at.back()), r.minnow.calls.end());
  std::string written;
  // The writes are joined and each text is searched for separately, so the order in which the two
  // streams are flushed is left open.
  for (const trace::Call &c : after)
    if (c.name == "write") written += c.written;
  EXPECT_NE(written.find("kept text\n"), std::string::npos) << r.minnow.summary();
  EXPECT_NE(written.find("later"), std::string::npos) << r.minnow.summary();
}

TEST(Streams, FilesEndingExactlyOnTheBufferBoundaryReadAndWriteWhole) {
  const Runs r = RUN_SCENARIO(FILES_ENDING_ON_THE_BUFFER_BOUNDARY);
  EXPECT_EQ(file_text(r.minnow_dir + "/8193"), file_text(r.glibc_dir + "/8193"));
}

TEST(Streams, UngetcPushesBackAndMovesThePositionBack) { RUN_SCENARIO(UNGETC_THEN_FTELL); }

TEST(Streams, AStreamOpenedForUpdateIsWrittenSeekedAndRead) {
  RUN_SCENARIO(UPDATE_STREAM_WRITTEN_SEEKED_AND_READ);
}

TEST(Streams, APipeDeliveringOneByteAtATimeIsReadWhole) {
  trace::Options input;
  input.has_input = true;
  input.dribbled = true;
  // Ten bytes in three lines, the last without a newline, so that it is ended by the end of the
  // input.
  input.input = "hello\nab\nz";
  RUN_SCENARIO(PIPE_DELIVERING_ONE_BYTE_AT_A_TIME, input);
}

TEST(Streams, LineBufferingWritesThroughTheLastNewline) {
  const Runs r = RUN_SCENARIO(LINE_BUFFERING_WRITES_THROUGH_THE_LAST_NEWLINE);
  EXPECT_EQ(file_text(r.minnow_dir + "/lines"), "abc\nd1\n2\n3\nnone");
}

TEST(Streams, GetlineGrowsItsBufferForALongLine) { RUN_SCENARIO(GETLINE_GROWS_ITS_BUFFER); }

TEST(Streams, FailuresReturnCsResultAndSetErrnoAndPerrorWritesGlibcsLine) {
  const Runs r = RUN_SCENARIO(FAILURES_SET_ERRNO);
  // The expected text is taken from the glibc run, so the wording of the error messages is not
  // fixed here.
  EXPECT_EQ(r.minnow.err, r.glibc.err);
}

TEST(Streams, ReopenedDescribedAndTemporaryStreamsWorkAndKeepTheirPositions) {
  RUN_SCENARIO(REOPENED_DESCRIBED_AND_TEMPORARY_STREAMS);
}

TEST(Streams, UngetcBeforeReadingFflushOfInputAndFreadInPieces) { RUN_SCENARIO(READING_EDGES); }

TEST(Streams, AFullDeviceAndABrokenPipeFailAsOnGlibcAndLeaveNothingToWriteAgain) {
  RUN_SCENARIO(FULL_DEVICE_AND_BROKEN_PIPE);
}

TEST(Streams, ScanfOnStandardInputStopsWhereGlibcStops) {
  trace::Options input;
  input.has_input = true;
  // To a floating-point conversion 3.5e1 is 35, and the x directly after it cannot belong to the
  // number.
  input.input = "12 abc 3.5e1x\n-7\n";
  RUN_SCENARIO(SCANF_STOPS_WHERE_GLIBC_STOPS, input);
}

}  // namespace
