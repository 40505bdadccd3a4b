// SPDX-License-Identifier: MIT
// A hosted C++ program built on minnow in standard mode through each way in
// and compared with the same source on glibc: the C library as C++ sees it
// through <cstdio>, <cstring> (the standard layer's strchr and strstr) and
// <cstdlib>, new and delete on the real allocator (the test runs it under a
// 256 MiB address-space limit), and buffered output that must all arrive
// when exit runs the destructors.
// The C++ library's headers come first: they reach the host's stdlib.h
// before any of minnow's headers is included by name.
#include <string>
#include <vector>
#include <algorithm>
#include <cstdlib>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

char *volatile kept;

struct Goodbye {
  ~Goodbye() { std::printf("goodbye from a global\n"); }
} goodbye;

int main(int argc, char **argv) {
  const char *s = argc > 1 ? argv[1] : "x";
  std::vector<std::string> words{"pear", "apple", "fig"};
  std::sort(words.begin(), words.end());
  for (const std::string &w : words) std::printf("%s %zu|", w.c_str(), w.size());
  std::puts("");
  std::printf("%u %.2f %s\n", 7u, 2.675, std::strchr(s, '\0') == s + std::strlen(s) ? "yes" : "no");
  std::printf("%s|%s\n", std::strstr("a minnow swims", "swim"), strcasestr("A MINNOW SWIMS", "minnow"));
  errno = 0;
  const long r = static_cast<long>(read(-1, nullptr, 0));
  std::printf("read %ld errno %d\n", r, errno);
  errno = 0;
  const int fd = open("/nonexistent/file", O_RDONLY);
  const int open_errno = errno;
  const long position = static_cast<long>(lseek(-1, 0, SEEK_SET));
  std::printf("open %d errno %d lseek %ld errno %d\n", fd, open_errno, position, errno);
  long rounds = 0;
  for (; rounds < 200000; rounds++) {
    std::vector<char> block(4096);
    block[4095] = static_cast<char>(rounds);
    kept = block.data();
  }
  std::printf("new and delete: %ld rounds\n", rounds);
  std::exit(3);
}
