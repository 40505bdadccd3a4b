// SPDX-License-Identifier: MIT
#include "trace.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/uio.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include "report_channel.h"

namespace trace {
namespace {

// The calls the test programs make, by number: their names and how many
// arguments a message shows.
struct Known {
  long number;
  const char *name;
  int shown;
};
constexpr Known known_calls[] = {
    {0, "read", 3},   {1, "write", 3},  {2, "open", 3},     {3, "close", 1},
    {8, "lseek", 3},  {9, "mmap", 6},   {11, "munmap", 2},  {12, "brk", 1},
    {13, "rt_sigaction", 4}, {14, "rt_sigprocmask", 4}, {15, "rt_sigreturn", 0},
    {22, "pipe", 1},  {25, "mremap", 5}, {28, "madvise", 3}, {34, "pause", 0},
    {35, "nanosleep", 2}, {37, "alarm", 1},
    {39, "getpid", 0}, {57, "fork", 0}, {60, "exit", 1}, {61, "wait4", 4}, {62, "kill", 2},
    {72, "fcntl", 3}, {82, "rename", 2}, {84, "rmdir", 1}, {87, "unlink", 1},
    {127, "rt_sigpending", 2}, {130, "rt_sigsuspend", 2}, {158, "arch_prctl", 2},
    {186, "gettid", 0}, {231, "exit_group", 1}, {234, "tgkill", 3},
    {257, "openat", 4}, {292, "dup3", 3}, {318, "getrandom", 3},
};
constexpr long read_number = 0, write_number = 1, brk_number = 12;

// Linear scan giving null for a number outside the table. Both callers handle that: name_of falls
// back to "syscall_N", and summary shows all six argument registers.
const Known *find_known(long number) {
  for (const Known &k : known_calls)
    if (k.number == number) return &k;
  return nullptr;
}

std::string name_of(long number) {
  const Known *k = find_known(number);
  return k != nullptr ? k->name : "syscall_" + std::to_string(number);
}

// The bytes a write passed are read at its entry, up to this many: a count
// past it (the case table writes more than 4 GiB) is far beyond any buffer
// the programs own.
constexpr size_t max_written = size_t{1} << 24;

// Reads n bytes at address in the child; fewer where its readable memory ends.
std::string read_child(pid_t child, unsigned long address, size_t n) {
  // The zero fill only reserves room; the resize below cuts it to what was really read, so a
  // failed read gives an empty string and no made-up zeroes.
  std::string bytes(std::min(n, max_written), '\0');
  if (bytes.empty()) return bytes;
  iovec local = {bytes.data(), bytes.size()};
  iovec remote = {reinterpret_cast<void *>(address), bytes.size()};
  const ssize_t got = process_vm_readv(child, &local, 1, &remote, 1, 0);
  bytes.resize(got < 0 ? 0 : static_cast<size_t>(got));
  return bytes;
}

std::string read_all(int fd) {
  std::string bytes;
  char buffer[1 << 16];
  // The child's descriptors share their file offset with the tracer's, so it stands wherever the
  // program's last write left it.
  lseek(fd, 0, SEEK_SET);
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<size_t>(n));
  return bytes;
}

// Everything the child does between fork and exec; it ends in the exec, at
// which the kernel stops it for the tracer.
[[noreturn]] void start_child(const std::string &path, const Options &options, int out, int err,
                              int in) {
  // With in at -1, descriptor 0 stays the one inherited from the test process.
  if (in >= 0) dup2(in, 0);
  dup2(out, 1);
  dup2(err, 2);
  const int reports = ::open("/dev/null", O_WRONLY);
  // This has to follow the copies to 0, 1 and 2: one of the tracer's own files may sit on
  // descriptor 3, and it is overwritten here. Being open on /dev/null, the descriptor lets the
  // program's report writes succeed while their bytes go nowhere.
  dup2(reports, report_channel::descriptor);
  for (int fd : {in, out, err, reports})
    if (fd > 2 && fd != report_channel::descriptor) ::close(fd);
  if (options.stdout_closed) ::close(1);
  if (options.data_limit >= 0) {
    const rlimit limit = {static_cast<rlim_t>(options.data_limit),
                          static_cast<rlim_t>(options.data_limit)};
    setrlimit(RLIMIT_DATA, &limit);
  }
  if (options.address_space_limit >= 0) {
    const rlimit limit = {static_cast<rlim_t>(options.address_space_limit),
                          static_cast<rlim_t>(options.address_space_limit)};
    setrlimit(RLIMIT_AS, &limit);
  }
  if (options.only_env) clearenv();
  // putenv keeps the pointer it is given, hence a copy that is not freed; the exec replaces the
  // whole address space. execv passes on this environment, so clearenv has to come first.
  for (const std::string &e : options.env) putenv(strdup(e.c_str()));
  std::vector<std::string> argv = {path};
  argv.insert(argv.end(), options.args.begin(), options.args.end());
  std::vector<char *> cargv;
  // The pointers lead into argv's strings, so argv must not change from here on.
  for (std::string &a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);
  // Makes a successful execv stop the child with SIGTRAP, the stop run() waits for first. A failed
  // one goes on to _exit(127), which shows up as exit code 127 with no calls recorded.
  ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
  execv(path.c_str(), cargv.data());
  _exit(127);
}

}  // namespace

std::vector<Call> Run::named(const std::string &name) const {
  std::vector<Call> found;
  for (const Call &c : calls)
    if (c.name == name) found.push_back(c);
  return found;
}

std::vector<std::vector<Call>> Run::groups() const {
  std::vector<std::vector<Call>> split;
  size_t begin = 0;
  // Each entry is the number of calls recorded when a report came in. With report_at {2, 2, 5},
  // the groups are calls 0 and 1, none, and calls 2 to 4; calls after the last report belong to no
  // group.
  for (size_t end : report_at) {
    split.emplace_back(calls.begin() + static_cast<long>(begin), calls.begin() + static_cast<long>(end));
    begin = end;
  }
  return split;
}

std::string Run::summary() const {
  std::string s;
  char number[32];
  for (const Call &c : calls) {
    const Known *k = find_known(c.number);
    const int shown = k != nullptr ? k->shown : 6;
    s += c.name + "(";
    for (int i = 0; i < shown; i++) {
      if (i > 0) s += ", ";
      if (c.number == write_number && i == 1) {
        s += '"';
        for (unsigned char byte : c.written.substr(0, 64)) {
          if (byte >= 32 && byte < 127 && byte != '"' && byte != '\\') {
            s += static_cast<char>(byte);
          } else {
            std::snprintf(number, sizeof number, "\\x%02x", byte);
            s += number;
          }
        }
        s += c.written.size() > 64 ? "\"..." : "\"";
        continue;
      }
      // The cast shows negative arguments as their full 64-bit pattern: -1 prints as
      // 0xffffffffffffffff.
      std::snprintf(number, sizeof number, "%#lx", static_cast<unsigned long>(c.args[i]));
      s += number;
    }
    if (c.returned) {
      std::snprintf(number, sizeof number, "%ld", c.result);
      s += std::string(") = ") + number + "\n";
    } else {
      s += ") = ?\n";
    }
  }
  return s;
}

std::string program(const std::string &name) { return std::string(TEST_PROGRAM_DIR) + "/" + name; }

Run run(const std::string &path, const Options &options) {
  // Files in memory, unlike pipes, need no reader while the program runs, so a large output cannot
  // block it.
  const int out = memfd_create("minnow-trace-out", 0);
  const int err = memfd_create("minnow-trace-err", 0);
  // Standard input: a file holding the input, or a pipe the tracer feeds.
  int in = -1, feed = -1;
  size_t fed = 0;
  if (options.has_input && options.dribbled) {
    int ends[2];
    if (pipe(ends) == 0) {
      in = ends[0];
      feed = ends[1];
    }
  } else if (options.has_input) {
    in = memfd_create("minnow-trace-in", 0);
    if (::write(in, options.input.data(), options.input.size()) !=
        static_cast<ssize_t>(options.input.size()))
      in = -1;
    // The child inherits this offset; without the rewind its first read would find end of file.
    lseek(in, 0, SEEK_SET);
  }
  const pid_t child = fork();
  if (child == 0) {
    // A write end left open in the child would keep its own standard input from ever reaching end
    // of file.
    if (feed >= 0) ::close(feed);
    start_child(path, options, out, err, in);
  }
  if (in >= 0) ::close(in);

  Run run;
  int status = 0;
  waitpid(child, &status, 0);  // stopped at the exec, or gone when it failed
  if (WIFSTOPPED(status)) {
    // TRACESYSGOOD sets bit 0x80 in the signal of a system call stop, telling it apart from a real
    // SIGTRAP. EXITKILL kills the program if the tracer ends first.
    ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    // System call stops come in pairs, entry then exit. entering says which is next; reporting and
    // refusing are decided at the entry and still hold at the matching exit.
    bool entering = true, reporting = false, refusing = false;
    int brk_calls = 0, signal = 0;
    for (;;) {
      // Resumes until the next stop. The first pass hands over signal 0, so the exec's SIGTRAP
      // never reaches the program.
      ptrace(PTRACE_SYSCALL, child, nullptr, reinterpret_cast<void *>(static_cast<long>(signal)));
      signal = 0;
      if (waitpid(child, &status, 0) < 0 || WIFEXITED(status) || WIFSIGNALED(status)) break;
      if (!WIFSTOPPED(status)) continue;
      if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {  // a signal for the program: deliver it
        signal = WSTOPSIG(status);
        // Skips the flip of entering, since a signal stop is not half of a call.
        continue;
      }
      user_regs_struct r;
      ptrace(PTRACE_GETREGS, child, nullptr, &r);
      if (entering) {
        const long number = static_cast<long>(r.orig_rax);
        reporting = number == write_number &&
                    r.rdi == static_cast<unsigned long>(report_channel::descriptor) &&
                    r.rdx == report_channel::size;
        if (reporting) {
          long value = 0;
          const std::string bytes = read_child(child, r.rsi, sizeof value);
          // Bytes that could not be read stay zero in value.
          std::memcpy(&value, bytes.data(), bytes.size());
          run.reports.push_back(value);
          run.report_at.push_back(run.calls.size());
        } else {
          Call call;
          call.number = number;
          call.name = name_of(number);
          call.args = {static_cast<long>(r.rdi), static_cast<long>(r.rsi), static_cast<long>(r.rdx),
                       static_cast<long>(r.r10), static_cast<long>(r.r8),  static_cast<long>(r.r9)};
          if (number == write_number) call.written = read_child(child, r.rsi, r.rdx);
          if (number == read_number && r.rdi == 0 && feed >= 0) {
            // One byte is queued before the read runs. For input "abc", three reads get one byte
            // each; the fourth finds fed at 3 and the pipe closed, so it returns 0.
            if (fed < options.input.size()) {
              if (::write(feed, options.input.data() + fed, 1) == 1) fed++;
            } else {
              ::close(feed);
              feed = -1;
            }
          }
          // Refusing a brk: the kernel skips a call whose number is -1, and
          // its answer is set at the exit stop.
          refusing = number == brk_number && ++brk_calls == options.refuse_brk;
          // brk_calls advances on brk entries alone and is at least 1 when compared, so refuse_brk
          // 0 matches none. The recorded call keeps number 12, copied before the register changes.
          if (refusing) {
            r.orig_rax = static_cast<unsigned long>(-1L);
            ptrace(PTRACE_SETREGS, child, nullptr, &r);
          }
          run.calls.push_back(call);
        }
      } else if (!reporting) {
        if (refusing) {
          r.rax = static_cast<unsigned long>(-ENOMEM);
          ptrace(PTRACE_SETREGS, child, nullptr, &r);
        }
        // The last element is the call recorded at the entry just before. A report's exit is
        // passed over, or its result would overwrite that of an earlier call.
        run.calls.back().result = static_cast<long>(r.rax);
        run.calls.back().returned = true;
      }
      entering = !entering;
    }
  }
  // status is from the wait that ended the loop, or from the first wait when the exec failed.
  if (WIFEXITED(status)) run.exit_code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  if (feed >= 0) ::close(feed);
  run.out = read_all(out);
  run.err = read_all(err);
  ::close(out);
  ::close(err);
  return run;
}

}  // namespace trace
