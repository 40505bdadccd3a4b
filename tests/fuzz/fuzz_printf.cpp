// SPDX-License-Identifier: MIT
// printf against the model: the exact writes (descriptor 1 is one end of a
// SOCK_SEQPACKET socket pair, so every write arrives as its own message,
// even an empty one) and the result. The format ends right before an
// unmapped page.
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "fuzz_support.h"
#include "minnow_renamed.h"

namespace {

int reader = -1;

std::vector<std::string> drain() {
  std::vector<std::string> messages;
  static char buffer[1 << 16];
  for (;;) {
    const ssize_t n = recv(reader, buffer, sizeof buffer, 0);
    if (n < 0) return messages;
    messages.emplace_back(buffer, static_cast<size_t>(n));
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  int pair[2];
  socketpair(AF_UNIX, SOCK_SEQPACKET, 0, pair);
  const int big = 1 << 24;
  setsockopt(pair[0], SOL_SOCKET, SO_SNDBUFFORCE, &big, sizeof big);
  dup2(pair[0], 1);
  reader = pair[1];
  fcntl(reader, F_SETFL, O_NONBLOCK);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static Arena format_arena;
  if (size > 2048) return -1;  // keeps every run's writes within the socket's queue
  FormatCase c;
  if (!decode(data, size, true, c)) return -1;
  const model::Printed expected = model::printf_writes(c.pieces, c.arguments);

  const char *format = format_arena.place(c.format + '\0');
  const int result =
      call_with_slots([&](auto... a) { return minnow_printf(format, a...); }, c.slots);
  const std::vector<std::string> writes = drain();

  if (result != expected.result || writes != expected.writes) {
    std::fprintf(stderr, "printf differs from the model: result %d (expected %d), %zu writes (expected %zu)\n",
                 result, expected.result, writes.size(), expected.writes.size());
    std::abort();
  }
  return 0;
}
