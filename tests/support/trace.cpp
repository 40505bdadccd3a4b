#include "trace.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <csignal>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

namespace trace {
namespace {

std::string slurp(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Splits "name(a, b, c) = answer" into its parts. Arguments are split at
// top-level commas; strings are printed with -xx, so they hold no commas.
bool parse_line(const std::string &line, Call &call) {
  const size_t open = line.find('(');
  if (open == std::string::npos || line.rfind("+++", 0) == 0 || line.rfind("---", 0) == 0)
    return false;
  call.name = line.substr(0, open);
  int depth = 0;
  bool in_string = false;
  std::string current;
  size_t i = open + 1;
  for (; i < line.size(); i++) {
    const char c = line[i];
    if (in_string) {
      current += c;
      if (c == '"') in_string = false;
      continue;
    }
    if (c == '"') in_string = true;
    if (c == '(' || c == '[' || c == '{') depth++;
    if ((c == ')' || c == ']' || c == '}') && depth > 0) {
      depth--;
    } else if (c == ')' && depth == 0) {
      break;
    }
    if (c == ',' && depth == 0) {
      call.args.push_back(current);
      current.clear();
      while (i + 1 < line.size() && line[i + 1] == ' ') i++;
      continue;
    }
    current += c;
  }
  if (!current.empty()) call.args.push_back(current);
  const size_t eq = line.find("= ", i);
  call.answer = eq == std::string::npos ? "" : line.substr(eq + 2);
  return true;
}

long parse_number(const std::string &text) {
  if (text == "NULL") return 0;
  return static_cast<long>(std::strtoul(text.c_str(), nullptr, 0));
}

}  // namespace

long Call::arg(size_t i) const { return parse_number(args.at(i)); }

std::string Call::bytes(size_t i) const {
  const std::string &s = args.at(i);
  std::string out;
  // strace -xx prints every byte as \xHH inside quotes; a trailing "..." marks
  // a cut string, which -s in run() avoids.
  for (size_t k = 1; k + 3 < s.size() && s[k] == '\\'; k += 4)
    out += static_cast<char>(std::strtol(s.substr(k + 2, 2).c_str(), nullptr, 16));
  return out;
}

long Call::result() const {
  if (answer.rfind("-1 E", 0) == 0) {
    const std::string name = answer.substr(3, answer.find(' ', 3) - 3);
    for (int e = 1; e < 4096; e++) {
      const char *n = strerrorname_np(e);
      if (n != nullptr && name == n) return -e;
    }
    throw std::runtime_error("unknown error name in: " + answer);
  }
  return parse_number(answer);
}


std::vector<Call> Run::named(const std::string &name) const {
  std::vector<Call> out;
  for (const Call &c : calls)
    if (c.name == name) out.push_back(c);
  return out;
}

namespace {

// The calls before the first report, between the first and the second, ...
template <class T>
std::vector<std::vector<T>> split_at_reports(const std::vector<T> &calls,
                                             const std::vector<size_t> &report_at) {
  std::vector<std::vector<T>> out;
  size_t begin = 0;
  for (size_t end : report_at) {
    out.emplace_back(calls.begin() + begin, calls.begin() + end);
    begin = end;
  }
  return out;
}

}  // namespace

std::vector<std::vector<Call>> Run::groups() const { return split_at_reports(calls, report_at); }

std::string Run::summary() const {
  std::string s;
  for (const Call &c : calls) {
    s += c.name + "(";
    for (size_t i = 0; i < c.args.size(); i++) s += (i ? ", " : "") + c.args[i];
    s += ") = " + c.answer + "\n";
  }
  return s;
}

std::string program(const std::string &name) { return std::string(TEST_PROGRAM_DIR) + "/" + name; }

Run run(const std::string &path, const Options &options) {
  char dir_template[] = "/tmp/minnow-trace-XXXXXX";
  const std::string dir = mkdtemp(dir_template);
  const std::string trace_file = dir + "/trace";
  const std::string out_file = dir + "/out";

  std::vector<std::string> argv = {"strace", "-o", trace_file, "-qq", "-xx", "-s", "1000000"};
  argv.insert(argv.end(), options.strace.begin(), options.strace.end());
  argv.push_back("--");
  argv.push_back(path);
  argv.insert(argv.end(), options.args.begin(), options.args.end());

  const pid_t child = fork();
  if (child == 0) {
    const int out = ::open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int reports = ::open("/dev/null", O_WRONLY);
    dup2(out, 1);
    dup2(reports, 3);
    if (options.stdout_closed) ::close(1);
    if (options.data_limit >= 0) {
      const rlimit limit = {static_cast<rlim_t>(options.data_limit),
                            static_cast<rlim_t>(options.data_limit)};
      setrlimit(RLIMIT_DATA, &limit);
    }
    if (options.only_env) clearenv();
    for (const std::string &e : options.env) putenv(strdup(e.c_str()));
    std::vector<char *> cargv;
    for (std::string &a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    execvp("strace", cargv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);

  Run result;
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = slurp(out_file);
  std::istringstream lines(slurp(trace_file));
  std::string line;
  bool after_execve = false;
  while (std::getline(lines, line)) {
    Call call;
    if (!parse_line(line, call)) continue;
    if (!after_execve) {  // strace's own execve of the program comes first
      after_execve = call.name == "execve";
      continue;
    }
    if (call.name == "write" && call.args.size() == 3 && call.args[0] == "3") {
      std::string value = call.bytes(1);
      long v = 0;
      std::memcpy(&v, value.data(), std::min(value.size(), sizeof v));
      result.reports.push_back(v);
      result.report_at.push_back(result.calls.size());
      continue;
    }
    result.calls.push_back(call);
  }
  std::remove(trace_file.c_str());
  std::remove(out_file.c_str());
  rmdir(dir.c_str());
  return result;
}

std::vector<std::vector<Registers>> RegisterRun::groups() const {
  return split_at_reports(calls, report_at);
}

RegisterRun registers(const std::string &path, const std::vector<std::string> &args) {
  std::vector<std::string> argv = {path};
  argv.insert(argv.end(), args.begin(), args.end());
  const pid_t child = fork();
  if (child == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 3);
    ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    std::vector<char *> cargv;
    for (std::string &a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    execv(path.c_str(), cargv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);  // stopped by the exec
  ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
  RegisterRun run;
  bool entering = true, reporting = false;
  for (;;) {
    ptrace(PTRACE_SYSCALL, child, nullptr, nullptr);
    if (waitpid(child, &status, 0) < 0 || WIFEXITED(status) || WIFSIGNALED(status)) break;
    if (!WIFSTOPPED(status) || WSTOPSIG(status) != (SIGTRAP | 0x80)) continue;
    user_regs_struct r;
    ptrace(PTRACE_GETREGS, child, nullptr, &r);
    if (entering) {
      // A report: the 8 bytes written to descriptor 3.
      reporting = r.orig_rax == 1 && r.rdi == 3 && r.rdx == sizeof(long);
      if (reporting) {
        run.reports.push_back(ptrace(PTRACE_PEEKDATA, child, r.rsi, nullptr));
        run.report_at.push_back(run.calls.size());
      } else {
        run.calls.push_back(Registers{static_cast<unsigned long>(r.orig_rax), r.rdi, r.rsi, r.rdx, 0});
      }
    } else if (!reporting) {
      run.calls.back().result = static_cast<long>(r.rax);
    }
    entering = !entering;
  }
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace trace
