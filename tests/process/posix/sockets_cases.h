/* SPDX-License-Identifier: MIT */
/* Sockets and poll: one line per call. Available to the calls, beside the
 * common fixture's fd (a regular file: not a socket):
 *   fd + 1       a TCP socket, from the first line; bound to 127.0.0.1 on a
 *                port of the kernel's choice and never listening, so a
 *                connection to its address is refused
 *   fd + 2, + 3  a second TCP socket and a UDP socket
 *   loopback()   the address 127.0.0.1, port 0 (a sockaddr pointer)
 *   address      the first socket's address once getsockname has filled it
 *   one, value   an int option value of 1, and room for one (value_length)
 *   packet       16 bytes; message: a msghdr naming no address and no data
 *   pair         the two ends of the socketpair line (the failing one
 *                before it writes its numbers there too, as Linux does)
 *   polling(d, e) a pollfd array of one asking for events e on d
 *   nowhere      a pollfd pointer to the unmapped address 8 */
#pragma once

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

/* clang-format off */
#define sockets_CASES(CASE)                                                                                                  \
  /*   call                                                     result  errno         system call       rdi      rsi          rdx           r10 */ \
  CASE(socket(AF_INET, SOCK_STREAM, 0),                         fd + 1, 0,            __NR_socket,      AF_INET, SOCK_STREAM, 0,            ANY)          \
  CASE(socket(12345, SOCK_STREAM, 0),                           -1,     EAFNOSUPPORT, __NR_socket,      12345,   SOCK_STREAM, 0,            ANY)          \
  CASE(bind(99, loopback(), sizeof address),                    -1,     EBADF,        __NR_bind,        99,      ANY,         16,           ANY)          \
  CASE(bind(fd, loopback(), sizeof address),                    -1,     ENOTSOCK,     __NR_bind,        fd,      ANY,         16,           ANY)          \
  CASE(bind(fd + 1, loopback(), sizeof address),                0,      0,            __NR_bind,        fd + 1,  ANY,         16,           ANY)          \
  CASE(getsockname(fd + 1, (struct sockaddr *)&address, &address_length), 0, 0,       __NR_getsockname, fd + 1,  ANY,         ANY,          ANY)          \
  CASE(getsockname(fd, (struct sockaddr *)&address, &address_length), -1, ENOTSOCK,   __NR_getsockname, fd,      ANY,         ANY,          ANY)          \
  CASE(getpeername(fd + 1, (struct sockaddr *)&address, &address_length), -1, ENOTCONN, __NR_getpeername, fd + 1, ANY,       ANY,          ANY)          \
  CASE(setsockopt(fd + 1, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one), 0, 0,          __NR_setsockopt,  fd + 1,  SOL_SOCKET,  SO_REUSEADDR, ANY)          \
  CASE(setsockopt(fd + 1, SOL_SOCKET, SO_REUSEADDR, &one, 1),   -1,     EINVAL,       __NR_setsockopt,  fd + 1,  SOL_SOCKET,  SO_REUSEADDR, ANY)          \
  CASE(getsockopt(fd + 1, SOL_SOCKET, SO_REUSEADDR, &value, &value_length), 0, 0,     __NR_getsockopt,  fd + 1,  SOL_SOCKET,  SO_REUSEADDR, ANY)          \
  CASE(getsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &value, &value_length), -1, ENOTSOCK, __NR_getsockopt,  fd,      SOL_SOCKET,  SO_REUSEADDR, ANY)          \
  CASE(listen(fd, 1),                                           -1,     ENOTSOCK,     __NR_listen,      fd,      1,           ANY,          ANY)          \
  CASE(accept(fd, 0, 0),                                        -1,     ENOTSOCK,     __NR_accept,      fd,      0,           0,            ANY)          \
  CASE(accept4(fd + 1, 0, 0, SOCK_CLOEXEC),                     -1,     EINVAL,       __NR_accept4,     fd + 1,  0,           0,            SOCK_CLOEXEC) \
  CASE(socket(AF_INET, SOCK_STREAM, 0),                         fd + 2, 0,            __NR_socket,      AF_INET, SOCK_STREAM, 0,            ANY)          \
  CASE(connect(fd + 2, (struct sockaddr *)&address, sizeof address), -1, ECONNREFUSED, __NR_connect,    fd + 2,  ANY,         16,           ANY)          \
  CASE(connect(99, (struct sockaddr *)&address, sizeof address), -1,    EBADF,        __NR_connect,     99,      ANY,         16,           ANY)          \
  CASE(shutdown(fd, SHUT_RDWR),                                 -1,     ENOTSOCK,     __NR_shutdown,    fd,      SHUT_RDWR,   ANY,          ANY)          \
  CASE(shutdown(fd + 1, SHUT_WR),                               -1,     ENOTCONN,     __NR_shutdown,    fd + 1,  SHUT_WR,     ANY,          ANY)          \
  CASE(socket(AF_INET, SOCK_DGRAM, 0),                          fd + 3, 0,            __NR_socket,      AF_INET, SOCK_DGRAM,  0,            ANY)          \
  CASE(send(fd + 3, "x", 1, 0),                                 -1,     EDESTADDRREQ, __NR_sendto,      fd + 3,  ANY,         1,            0)            \
  CASE(sendto(fd + 3, "x", 1, 0, (struct sockaddr *)&address, sizeof address), 1, 0,  __NR_sendto,      fd + 3,  ANY,         1,            0)            \
  CASE(recv(fd + 3, packet, sizeof packet, MSG_DONTWAIT),       -1,     EAGAIN,       __NR_recvfrom,    fd + 3,  ANY,         16,           MSG_DONTWAIT) \
  CASE(recvfrom(fd, packet, sizeof packet, 0, 0, 0),            -1,     ENOTSOCK,     __NR_recvfrom,    fd,      ANY,         16,           0)            \
  CASE(sendmsg(fd + 3, &message, 0),                            -1,     EDESTADDRREQ, __NR_sendmsg,     fd + 3,  ANY,         0,            ANY)          \
  CASE(recvmsg(fd + 3, &message, MSG_DONTWAIT),                 -1,     EAGAIN,       __NR_recvmsg,     fd + 3,  ANY,         MSG_DONTWAIT, ANY)          \
  CASE(socketpair(AF_INET, SOCK_STREAM, 0, pair),               -1,     EOPNOTSUPP,   __NR_socketpair,  AF_INET, SOCK_STREAM, 0,            ANY)          \
  CASE(socketpair(AF_UNIX, SOCK_STREAM, 0, pair),               0,      0,            __NR_socketpair,  AF_UNIX, SOCK_STREAM, 0,            ANY)          \
  CASE(poll(polling(pair[0], POLLOUT), 1, 0),                    1,      0,            __NR_poll,        ANY,     1,           0,            ANY)          \
  CASE(poll(polling(pair[0], POLLIN), 1, 0),                     0,      0,            __NR_poll,        ANY,     1,           0,            ANY)          \
  CASE(poll(0, 0, 0),                                           0,      0,            __NR_poll,        0,       0,           0,            ANY)          \
  CASE(poll(nowhere, 1, 0),                                      -1,     EFAULT,       __NR_poll,        8,       1,           0,            ANY)
/* clang-format on */
