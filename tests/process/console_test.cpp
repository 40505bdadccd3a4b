// putchar, puts and printf traced through the real kernel: the exact writes
// (always on descriptor 1, one per ordinary byte, one per directive's text)
// and the results, which never depend on what the kernel answered.
#include <gtest/gtest.h>

#include "trace.h"

namespace {

using Writes = std::vector<std::string>;

struct Expected {
  const char *call;  // what the program called, for failure messages
  Writes writes;
  long result;
};

// Checks one group of calls per expectation.
void expect_calls(const trace::Run &run, const std::vector<Expected> &expected) {
  const auto groups = run.groups();
  ASSERT_EQ(groups.size(), expected.size()) << run.summary();
  for (size_t i = 0; i < expected.size(); i++) {
    SCOPED_TRACE(expected[i].call);
    Writes writes;
    for (const trace::Call &c : groups[i]) {
      ASSERT_EQ(c.name, "write");
      EXPECT_EQ(c.arg(0), 1);
      EXPECT_EQ(static_cast<size_t>(c.arg(2)), c.bytes(1).size());
      writes.push_back(c.bytes(1));
    }
    EXPECT_EQ(writes, expected[i].writes);
    EXPECT_EQ(run.reports[i], expected[i].result);
  }
}

Writes bytes_of(const std::string &text) {
  Writes w;
  for (char c : text) w.push_back(std::string(1, c));
  return w;
}

Writes concat(std::initializer_list<Writes> parts) {
  Writes all;
  for (const Writes &p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

const std::vector<Expected> worked_examples = {
    {"printf(\"   十进制: %d\\n\", 12345)",
     concat({bytes_of("   十进制: "), {"12345"}, {"\n"}}), 20},
    {"printf(\"   十六进制: 0x%x\\n\", 0xDEADBEEF)",
     concat({bytes_of("   十六进制: 0x"), {"deadbeef"}, {"\n"}}), 28},
    {"printf(\"%u%d\", 7)", {"7"}, 1},
    {"printf(\"%c\", 0)", {std::string(1, '\0')}, 1},
    {"printf(\"%s\", \"\")", {""}, 0},
    {"printf(\"\")", {}, 0},
    {"puts(\"\")", {"", "\n"}, 1},
    {"puts(\"Hello\")", {"Hello", "\n"}, 6},
    {"putchar(321)", {"A"}, 321},
    {"putchar(-1)", {"\xff"}, -1},
};

TEST(Console, WorkedExamplesIssueExactlyTheseWrites) {
  const trace::Run run = trace::run(trace::program("console"), {.args = {"worked_examples"}});
  expect_calls(run, worked_examples);
  EXPECT_EQ(worked_examples[0].writes.size(), 16u);  // the documented 16 writes
  EXPECT_EQ(run.exit_code, 0);
}

TEST(Console, ClosedStandardOutputChangesNeitherTheWritesNorTheResults) {
  const trace::Run run =
      trace::run(trace::program("console"), {.args = {"worked_examples"}, .stdout_closed = true});
  expect_calls(run, worked_examples);
  for (const trace::Call &c : run.calls)
    if (c.name == "write") EXPECT_EQ(c.result(), -9);  // every write failed...
  EXPECT_EQ(run.exit_code, 0);                          // ...and nothing noticed
}

TEST(Printf, EdgeCasesOfTheDirectiveTable) {
  const std::vector<Expected> expected = {
      {"abc", {"a", "b", "c"}, 3},
      {"%%", {"%"}, 1},
      {"%d 0", {"0"}, 1},
      {"%d -6789", {"-6789"}, 5},
      {"%d INT_MIN", {"-2147483648"}, 11},
      {"%i|%i INT_MAX -1", {"2147483647", "|", "-1"}, 13},
      {"%x|%x|%x -1 255 10", {"ffffffff", "|", "ff", "|", "a"}, 13},
      {"%ld LONG_MIN", {"-9223372036854775808"}, 20},
      {"%ld LONG_MAX", {"9223372036854775807"}, 19},
      {"%lx%lu%li%d 5: silent, no argument taken", {"5"}, 1},
      {"%lld: only the d", {"d"}, 1},
      {"%5d: only the d", {"d"}, 1},
      {"unknown directives are silent", {"|", "9"}, 2},
      {"%s|%s NULL ok", {"(null)", "|", "ok"}, 9},
      {"%c%c 321 z", {"A", "z"}, 2},
      {"% then a UTF-8 character: its first byte is swallowed", {"\x8a", "\xa8", "!"}, 3},
      {"more arguments than directives", {"1", " ", "two"}, 5},
      {"a% at the end", {"a"}, 1},
      {"a%l at the end", {"a"}, 1},
      {"%lz%d 4", {"4"}, 1},
  };
  const trace::Run run = trace::run(trace::program("console"), {.args = {"printf_edge_cases"}});
  expect_calls(run, expected);
}

}  // namespace
