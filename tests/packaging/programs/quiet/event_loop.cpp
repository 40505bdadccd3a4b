// SPDX-License-Identifier: MIT
// A small event loop in C++: descriptors watched with poll from a
// std::vector<pollfd>, callbacks in std::function, a signal turned into an
// event through a pipe (the self-pipe trick), and a timer from the
// monotonic clock.
#include <cassert>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <unistd.h>
#include <vector>

namespace {

// Waits on two pipes with poll and hands each ready descriptor to its callback until all callbacks
// have finished. A signal handler only writes a byte to the first pipe, so the signal is dealt
// with in ordinary code inside the loop. The handler reaches the pipe through this global, so main
// creates the pipe before installing the handler.
int signal_pipe[2] = {-1, -1};

extern "C" void on_signal(int signo) {
  const int saved = errno;
  const unsigned char byte = static_cast<unsigned char>(signo);
  if (write(signal_pipe[1], &byte, 1) < 0) {
    // Nothing to do: the pipe is full and an event is already waiting.
  }
  // The handler can interrupt code between a failed call and its errno check, so write must not
  // leave a trace there.
  errno = saved;
}

// The two vectors run in parallel: entry i of one belongs to entry i of the other, so they must
// grow and shrink together.
class Loop {
 public:
  // The callback returns true to stay registered and false to be removed. It must not call watch
  // itself, since growing the vector could move the function that is running.
  void watch(int fd, std::function<bool(int)> callback) {
    fds_.push_back(pollfd{fd, POLLIN, 0});
    callbacks_.push_back(std::move(callback));
  }
  // Returns the number of polls that found something ready. The timeout applies to each poll, not
  // to the whole run, and a timeout or an error other than EINTR ends the loop.
  int run(int timeout_ms) {
    int rounds = 0;
    while (!fds_.empty()) {
      const int n = poll(fds_.data(), static_cast<nfds_t>(fds_.size()), timeout_ms);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      rounds++;
      for (size_t i = 0; i < fds_.size(); i++) {
        // POLLHUP counts as ready, so a callback gets to read the end of file once the writer has
        // closed.
        if ((fds_[i].revents & (POLLIN | POLLHUP)) == 0) continue;
        if (!callbacks_[i](fds_[i].fd)) {
          fds_.erase(fds_.begin() + static_cast<long>(i));
          callbacks_.erase(callbacks_.begin() + static_cast<long>(i));
          // The next entry has moved into slot i. At i = 0 the unsigned value wraps around and the
          // loop's i++ brings it back to 0.
          i--;
        }
      }
    }
    return rounds;
  }

 private:
  std::vector<pollfd> fds_;
  std::vector<std::function<bool(int)>> callbacks_;
};

double now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

}  // namespace

int main() {
  if (pipe(signal_pipe) != 0) return 1;
  assert(signal_pipe[0] >= 0 && signal_pipe[1] > signal_pipe[0]);
  // A full pipe makes write fail at once instead of blocking inside the handler.
  fcntl(signal_pipe[1], F_SETFL, O_NONBLOCK);
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = on_signal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGUSR1, &action, nullptr);

  int data[2];
  if (pipe(data) != 0) return 1;
  const double start = now();
  Loop loop;
  int signals = 0;
  std::vector<char> received;
  loop.watch(signal_pipe[0], [&](int fd) {
    unsigned char byte;
    // Takes one byte per call. A second byte left in the pipe keeps it readable, so the next poll
    // reports it again.
    if (read(fd, &byte, 1) == 1 && byte == SIGUSR1) signals++;
    return signals < 2;
  });
  loop.watch(data[0], [&](int fd) {
    char buffer[16];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return false;
    received.insert(received.end(), buffer, buffer + n);
    return true;
  });
  // raise returns after the handler has run, so the byte is in the pipe before the loop starts.
  std::raise(SIGUSR1);
  if (write(data[1], "event", 5) != 5) return 1;
  // With the only write end closed, the data callback reads "event" first and then 0, which
  // removes it.
  close(data[1]);
  std::raise(SIGUSR1);
  const int rounds = loop.run(1000);
  std::printf("%d signals, %zu bytes (%.*s), %s rounds, %s\n", signals, received.size(),
              static_cast<int>(received.size()), received.data(), rounds > 0 ? "some" : "no",
              now() - start < 1.0 ? "in time" : "late");
  close(data[0]);
  close(signal_pipe[0]);
  close(signal_pipe[1]);
  return 0;
}
