/* SPDX-License-Identifier: MIT */
/*
 * bits/signal_wait.h: pause and alarm, declared by unistd.h (the standard
 * layer; signal.h has the rest of the signal interface).
 *
 * Both are the system calls. pause returns only when a handler has run:
 * -1 with errno EINTR. alarm returns the seconds that were left of the
 * previous alarm (0 if none); alarm(0) cancels it.
 */
#ifndef MINNOW_BITS_SIGNAL_WAIT_H
#define MINNOW_BITS_SIGNAL_WAIT_H
#pragma GCC system_header

#ifdef __cplusplus
extern "C" {
#endif

int pause(void);
unsigned int alarm(unsigned int seconds);

#ifdef __cplusplus
}
#endif

#endif /* MINNOW_BITS_SIGNAL_WAIT_H */
