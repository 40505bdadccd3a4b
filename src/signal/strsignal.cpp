// SPDX-License-Identifier: MIT
// strsignal, sigdescr_np, sigabbrev_np and psignal: glibc's English text and
// short name of each signal. None of them changes errno.

#include <errno.h>
#include <signal.h>
#include <string.h>

#include "../internal/numbered_text.h"
#include "../internal/stream.h"
#include "../internal/text_table.h"

namespace minnow {
namespace {

// The texts and the names without "SIG", in number order from 1.
constexpr char texts[] =
    "Hangup\0"                    // 1 SIGHUP
    "Interrupt\0"                 // 2 SIGINT
    "Quit\0"                      // 3 SIGQUIT
    "Illegal instruction\0"       // 4 SIGILL
    "Trace/breakpoint trap\0"     // 5 SIGTRAP
    "Aborted\0"                   // 6 SIGABRT
    "Bus error\0"                 // 7 SIGBUS
    "Floating point exception\0"  // 8 SIGFPE
    "Killed\0"                    // 9 SIGKILL
    "User defined signal 1\0"     // 10 SIGUSR1
    "Segmentation fault\0"        // 11 SIGSEGV
    "User defined signal 2\0"     // 12 SIGUSR2
    "Broken pipe\0"               // 13 SIGPIPE
    "Alarm clock\0"               // 14 SIGALRM
    "Terminated\0"                // 15 SIGTERM
    "Stack fault\0"               // 16 SIGSTKFLT
    "Child exited\0"              // 17 SIGCHLD
    "Continued\0"                 // 18 SIGCONT
    "Stopped (signal)\0"          // 19 SIGSTOP
    "Stopped\0"                   // 20 SIGTSTP
    "Stopped (tty input)\0"       // 21 SIGTTIN
    "Stopped (tty output)\0"      // 22 SIGTTOU
    "Urgent I/O condition\0"      // 23 SIGURG
    "CPU time limit exceeded\0"   // 24 SIGXCPU
    "File size limit exceeded\0"  // 25 SIGXFSZ
    "Virtual timer expired\0"     // 26 SIGVTALRM
    "Profiling timer expired\0"   // 27 SIGPROF
    "Window changed\0"            // 28 SIGWINCH
    "I/O possible\0"              // 29 SIGPOLL
    "Power failure\0"             // 30 SIGPWR
    "Bad system call\0";          // 31 SIGSYS
constexpr char names[] =
    "HUP\0INT\0QUIT\0ILL\0TRAP\0ABRT\0BUS\0FPE\0KILL\0USR1\0SEGV\0USR2\0PIPE\0ALRM\0TERM\0"
    "STKFLT\0CHLD\0CONT\0STOP\0TSTP\0TTIN\0TTOU\0URG\0XCPU\0XFSZ\0VTALRM\0PROF\0WINCH\0POLL\0"
    "PWR\0SYS\0";
constexpr int known = SIGSYS;
static_assert(text_count(texts) == known && text_count(names) == known, "one text per signal");
constexpr TextOffsets<known> text_at = text_offsets<known>(texts);
constexpr TextOffsets<known> name_at = text_offsets<known>(names);

bool has_text(int sig) { return sig >= 1 && sig <= known; }

// strsignal's text for a number without one of its own, overwritten by the
// next such call.
char numbered[sizeof "Real-time signal " + number_room];

}  // namespace
}  // namespace minnow

using namespace minnow;

extern "C" const char *sigdescr_np(int sig) { return has_text(sig) ? texts + text_at.at[sig - 1] : nullptr; }

extern "C" const char *sigabbrev_np(int sig) { return has_text(sig) ? names + name_at.at[sig - 1] : nullptr; }

extern "C" char *strsignal(int sig) {
  if (has_text(sig)) return const_cast<char *>(sigdescr_np(sig));
  if (sig >= SIGRTMIN && sig <= SIGRTMAX) {
    numbered_text("Real-time signal ", sig - SIGRTMIN, numbered);
  } else {
    numbered_text("Unknown signal ", sig, numbered);
  }
  return numbered;
}

// "prefix: text\n" on stderr; every number without a text of its own, the
// real-time signals included, is "Unknown signal N", as in glibc.
extern "C" void psignal(int sig, const char *prefix) {
  const int error = errno;
  char unknown[sizeof "Unknown signal " + number_room];
  const char *text = sigdescr_np(sig);
  if (text == nullptr) {
    numbered_text("Unknown signal ", sig, unknown);
    text = unknown;
  }
  put_message_line(prefix, text);
  errno = error;
}
