// SPDX-License-Identifier: MIT
// sys/socket.h's data transfer: sendto and recvfrom (send and recv are
// these with no address, as glibc makes them on x86-64), sendmsg and
// recvmsg, each failing with -1 and errno; and the walk over a message's
// control data behind CMSG_NXTHDR.

#include <sys/socket.h>

#include "../../internal/syscall.h"

using namespace minnow;

extern "C" ssize_t sendto(int fd, const void *buffer, size_t length, int flags,
                          const struct sockaddr *address, socklen_t address_length) {
  return posix_result(syscall6(nr::sendto, fd, word(buffer), static_cast<long>(length), flags,
                               word(address), address_length));
}

extern "C" ssize_t recvfrom(int fd, void *__restrict buffer, size_t length, int flags,
                            struct sockaddr *__restrict address,
                            socklen_t *__restrict address_length) {
  return posix_result(syscall6(nr::recvfrom, fd, word(buffer), static_cast<long>(length), flags,
                               word(address), word(address_length)));
}

extern "C" ssize_t send(int fd, const void *buffer, size_t length, int flags) {
  return sendto(fd, buffer, length, flags, nullptr, 0);
}

extern "C" ssize_t recv(int fd, void *buffer, size_t length, int flags) {
  return recvfrom(fd, buffer, length, flags, nullptr, nullptr);
}

extern "C" ssize_t sendmsg(int fd, const struct msghdr *message, int flags) {
  return posix_result(syscall3(nr::sendmsg, fd, word(message), flags));
}

extern "C" ssize_t recvmsg(int fd, struct msghdr *message, int flags) {
  return posix_result(syscall3(nr::recvmsg, fd, word(message), flags));
}

// The header after cmsg when the buffer holds cmsg's data (padded to the
// next header's alignment) and a whole header after it. The next header's
// own length is not looked at: a program building a message asks for the
// next header before it sets that length. Computed on sizes within the
// buffer, so that no length, however large, wraps a pointer around.
extern "C" struct cmsghdr *__cmsg_nxthdr(struct msghdr *message, struct cmsghdr *cmsg) {
  const size_t length = cmsg->cmsg_len;
  if (length < sizeof(struct cmsghdr)) return nullptr;
  unsigned char *const end = static_cast<unsigned char *>(message->msg_control) +
                             message->msg_controllen;
  unsigned char *const at = reinterpret_cast<unsigned char *>(cmsg);
  const size_t room = static_cast<size_t>(end - at);
  const size_t padding = CMSG_ALIGN(length) - length;  // below 8: cannot wrap
  if (room < sizeof(struct cmsghdr) + padding || room - sizeof(struct cmsghdr) - padding < length)
    return nullptr;
  return reinterpret_cast<struct cmsghdr *>(at + CMSG_ALIGN(length));
}
