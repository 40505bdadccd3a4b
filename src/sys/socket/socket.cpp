// SPDX-License-Identifier: MIT
// sys/socket.h's calls that set a socket up, connect it or handle its
// options and names: each the kernel's system call of the same name,
// failing with -1 and errno.

#include <sys/socket.h>

#include "../../internal/syscall.h"
#include "../../internal/secure.h"

// Each call makes one trip to the kernel: pointers become machine words through word, the syscall
// helper with the matching argument count runs it, and int_result turns the raw result into the C
// return value. Nothing is kept between calls, and arguments go on unchecked, so the kernel judges
// them.
MINNOW_GIVES_DESCRIPTORS();

using namespace minnow;

namespace {
// Narrowing loses nothing: these calls yield a descriptor, zero or -1.
int int_result(long raw) { return static_cast<int>(posix_result(raw)); }
}  // namespace

extern "C" int socket(int domain, int type, int protocol) {
  return int_result(syscall3(nr::socket, domain, type, protocol));
}

extern "C" int socketpair(int domain, int type, int protocol, int fds[2]) {
  return int_result(syscall4(nr::socketpair, domain, type, protocol, word(fds)));
}

extern "C" int bind(int fd, const struct sockaddr *address, socklen_t length) {
  return int_result(syscall3(nr::bind, fd, word(address), length));
}

extern "C" int listen(int fd, int backlog) {
  return int_result(syscall2(nr::listen, fd, backlog));
}

// On entry *length is the room at address; the kernel writes back the address's full size, so a
// larger value than was passed in means the address was cut short.
extern "C" int accept(int fd, struct sockaddr *__restrict address, socklen_t *__restrict length) {
  return int_result(syscall3(nr::accept, fd, word(address), word(length)));
}

extern "C" int accept4(int fd, struct sockaddr *__restrict address, socklen_t *__restrict length,
                       int flags) {
  return int_result(syscall4(nr::accept4, fd, word(address), word(length), flags));
}

// An interrupted connect is not retried here: the attempt may go on in the kernel, and a second
// call could then fail with EALREADY.
extern "C" int connect(int fd, const struct sockaddr *address, socklen_t length) {
  return int_result(syscall3(nr::connect, fd, word(address), length));
}

extern "C" int shutdown(int fd, int how) {
  return int_result(syscall2(nr::shutdown, fd, how));
}

extern "C" int setsockopt(int fd, int level, int name, const void *value, socklen_t length) {
  return int_result(syscall5(nr::setsockopt, fd, level, name, word(value), length));
}

// Unlike in setsockopt, length is a pointer, since the kernel updates it to the size of the value
// returned.
extern "C" int getsockopt(int fd, int level, int name, void *__restrict value,
                          socklen_t *__restrict length) {
  return int_result(syscall5(nr::getsockopt, fd, level, name, word(value), word(length)));
}

extern "C" int getsockname(int fd, struct sockaddr *__restrict address,
                           socklen_t *__restrict length) {
  return int_result(syscall3(nr::getsockname, fd, word(address), word(length)));
}

extern "C" int getpeername(int fd, struct sockaddr *__restrict address,
                           socklen_t *__restrict length) {
  return int_result(syscall3(nr::getpeername, fd, word(address), word(length)));
}
