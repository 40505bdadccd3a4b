// SPDX-License-Identifier: MIT
// The demonstration program, traced through the real kernel: its report byte
// for byte, the exact system calls that produce it, and the failure path.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "model.h"
#include "trace.h"

namespace {

const std::string demo = std::string(DEMO_PATH);

std::string fixture(const std::string &name) {
  std::ifstream in(std::string(FIXTURE_DIR) + "/" + name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

const std::string failure_line = "   内存分配失败\n";
const std::string success_line = "   动态分配成功!\n";

// The report when the allocation is refused: line 18 is the failure line.
std::string failure_report() {
  std::string report = fixture("report.txt");
  report.replace(report.find(success_line), success_line.size(), failure_line);
  return report;
}

// Appends the writes the model says printf issues for a format and its
// arguments.
void add_printf(std::vector<std::string> &writes, const std::string &format,
                const std::vector<model::Argument> &arguments = {}) {
  const model::Printed printed = model::printf_writes(format, arguments);
  writes.insert(writes.end(), printed.writes.begin(), printed.writes.end());
}

// The writes of the report, before and after its allocation.
struct WritesAroundAllocation {
  std::vector<std::string> before, after;
};

WritesAroundAllocation expected_writes(bool allocated) {
  WritesAroundAllocation w;
  add_printf(w.before, "=== minnow 测试 ===\n\n");
  add_printf(w.before, "1. 字符串函数测试:\n");
  add_printf(w.before, "   strlen(\"Hello\") = %d\n", {{.number = 5}});
  add_printf(w.before, "   strcpy + strcat: %s\n", {{.text = "Hello World!"}});
  add_printf(w.before, "   strcmp(\"abc\", \"abc\") = %d\n", {{.number = 0}});
  add_printf(w.before, "   strcmp(\"abc\", \"abd\") = %d\n", {{.number = -1}});
  add_printf(w.before, "\n2. 内存函数测试:\n");
  add_printf(w.before, "   memset: %s\n", {{.text = "AAAAAAAAAA"}});
  add_printf(w.before, "\n3. 整数格式化测试:\n");
  add_printf(w.before, "   十进制: %d\n", {{.number = 12345}});
  add_printf(w.before, "   负数: %d\n", {{.number = -6789}});
  add_printf(w.before, "   十六进制: 0x%x\n", {{.number = 0xDEADBEEF}});
  add_printf(w.before, "\n4. 内存分配测试:\n");
  if (allocated)
    add_printf(w.after, "   %s\n", {{.text = "动态分配成功!"}});
  else
    add_printf(w.after, failure_line);
  add_printf(w.after, "\n=== 测试完成 ===\n");
  return w;
}

void expect_writes(const std::vector<trace::Call> &calls, size_t first,
                   const std::vector<std::string> &writes) {
  for (size_t i = 0; i < writes.size(); i++) {
    const trace::Call &c = calls.at(first + i);
    ASSERT_EQ(c.name, "write") << first + i;
    ASSERT_EQ(c.args[0], 1) << first + i;
    ASSERT_EQ(c.written, writes[i]) << first + i;
    ASSERT_EQ(c.args[2], static_cast<long>(writes[i].size())) << first + i;
  }
}

// Checks the whole sequence: the writes up to the allocation section's
// heading, brk(0) and brk(initial break + 32), the remaining writes, and
// exit(0) as the last call.
void expect_calls(const trace::Run &r, bool allocated) {
  const WritesAroundAllocation w = expected_writes(allocated);
  ASSERT_EQ(r.calls.size(), w.before.size() + 2 + w.after.size() + 1) << r.summary();
  expect_writes(r.calls, 0, w.before);
  const trace::Call &query = r.calls[w.before.size()];
  const trace::Call &request = r.calls[w.before.size() + 1];
  EXPECT_EQ(query.name, "brk");
  EXPECT_EQ(query.args[0], 0);
  EXPECT_EQ(request.name, "brk");
  EXPECT_EQ(request.args[0], query.result + 32);
  expect_writes(r.calls, w.before.size() + 2, w.after);
  EXPECT_EQ(r.calls.back().name, "exit");
  EXPECT_EQ(r.calls.back().args[0], 0);
  EXPECT_TRUE(r.named("exit_group").empty());
}

TEST(Demo, PrintsTheReportWith318SystemCallsAndExitsWith0) {
  const trace::Run r = trace::run(demo);
  EXPECT_EQ(r.out, fixture("report.txt"));
  EXPECT_EQ(r.out.size(), 369u);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.calls.size(), 318u);
  EXPECT_EQ(r.named("write").size(), 315u);
  expect_calls(r, true);
}

TEST(Demo, RefusedAllocationPrintsTheFailureLineWith335SystemCalls) {
  const trace::Run r = trace::run(demo, {.refuse_brk = 2});
  EXPECT_EQ(r.out, failure_report());
  EXPECT_EQ(r.out.size(), 368u);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.calls.size(), 335u);
  EXPECT_EQ(r.named("write").size(), 332u);
  expect_calls(r, false);
}

TEST(Demo, ArgumentsAndEnvironmentChangeNothing) {
  trace::Options options;
  options.args = {"one", "two", "--three", std::string(5000, 'x')};
  for (int i = 0; i < 2000; i++)
    options.env.push_back("MINNOW_TEST_" + std::to_string(i) + "=" + std::string(100, 'v'));
  const trace::Run r = trace::run(demo, options);
  EXPECT_EQ(r.out, fixture("report.txt"));
  EXPECT_EQ(r.exit_code, 0);
  expect_calls(r, true);
}

TEST(Demo, ClosedStandardOutputStillExitsWith0) {
  const trace::Run r = trace::run(demo, {.stdout_closed = true});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, "");
  expect_calls(r, true);  // the same writes, each answered -9
  EXPECT_EQ(r.calls[0].result, -9);
}

}  // namespace
