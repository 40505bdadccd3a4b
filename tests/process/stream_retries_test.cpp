// SPDX-License-Identifier: MIT
// Writes that fail and are written again (stream_retries.c): for every
// buffering mode, every way of writing and both faults, a child writes the
// text of stream_retries.h through stdout into a slow pipe while its writes
// fail with EINTR or EAGAIN, and writes again exactly what each call
// reports unwritten. Every byte that arrives is counted: what arrives must be
// the text, no byte lost and none twice, and the faults must have struck,
// at every offset of a line.
#include <gtest/gtest.h>

#include <string>

#include "stream_retries.h"
#include "trace.h"

namespace {

const char *const modes[] = {"full", "line", "none"};
const char *const functions[] = {"fwrite", "elements", "fputs", "fprintf",
                                 "printf", "putc",     "putchar", "puts"};

std::string whole_text() {
  std::string text;
  retry_text t;
  retry_text_start(&t);
  static char line[RETRY_LONGEST + 1];
  for (long i = 0; i < RETRY_LINES; i++) text.append(line, retry_next_line(&t, line));
  return text;
}

// The first line where two texts part, for the failure message.
std::string where_they_part(const std::string &got, const std::string &want) {
  size_t at = 0;
  while (at < got.size() && at < want.size() && got[at] == want[at]) at++;
  const size_t line = want.rfind('\n', at == 0 ? 0 : at - 1);
  const size_t from = line == std::string::npos ? 0 : line + 1;
  return "they part at byte " + std::to_string(at) + ", in the line starting\n  want: " +
         want.substr(from, 80) + "\n  got:  " + got.substr(from, 80);
}

void run_every_way(const char *fault) {
  static const std::string want = whole_text();
  unsigned long long offsets = 0;
  for (const char *mode : modes) {
    for (const char *function : functions) {
      SCOPED_TRACE(std::string(mode) + " " + function + " " + fault);
      trace::Options options;
      options.args = {mode, function, fault};
      const trace::Run run = trace::run(trace::program("stream_retries"), options);
      ASSERT_EQ(run.exit_code, 0) << run.err;
      ASSERT_EQ(run.reports.size(), 4u) << run.err;
      EXPECT_EQ(run.reports[0], 0) << "the child's status";
      EXPECT_GE(run.reports[1], 20) << "calls that failed";
      EXPECT_EQ(run.reports[3], static_cast<long>(run.out.size()));
      EXPECT_EQ(run.out.size(), want.size()) << where_they_part(run.out, want);
      EXPECT_TRUE(run.out == want) << where_they_part(run.out, want);
      offsets |= static_cast<unsigned long long>(run.reports[2]);
    }
  }
  EXPECT_EQ(offsets, ~0ull) << "offsets in a line where a failed call began, as a mask";
}

TEST(StreamRetries, WritesInterruptedBySignalsArriveOnceWhenWrittenAgain) { run_every_way("eintr"); }

TEST(StreamRetries, WritesRefusedByAFullNonBlockingPipeArriveOnceWhenWrittenAgain) {
  run_every_way("eagain");
}

}  // namespace
