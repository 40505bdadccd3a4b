/* SPDX-License-Identifier: MIT */
/*
 * bits/signal_text.h: the names and descriptions of signals, declared by
 * string.h as glibc declares them (the standard layer; psignal is in
 * signal.h).
 *
 * strsignal gives glibc's text for each signal: "Hangup" to "Bad system
 * call" for 1 to 31, "Real-time signal N" for SIGRTMIN + N up to SIGRTMAX,
 * and "Unknown signal N" for any other int (32 and 33 among them), the
 * latter two in a buffer that the next such call overwrites. GNU's
 * sigdescr_np (the text of 1 to 31, else NULL) and sigabbrev_np ("HUP" and
 * so on, else NULL) come with _GNU_SOURCE and in C++. None changes errno.
 */
#ifndef MINNOW_BITS_SIGNAL_TEXT_H
#define MINNOW_BITS_SIGNAL_TEXT_H
#pragma GCC system_header

#ifdef __cplusplus
extern "C" {
#endif

char *strsignal(int sig);
#if defined(__cplusplus) || defined(_GNU_SOURCE)
const char *sigdescr_np(int sig);
const char *sigabbrev_np(int sig);
#endif

#ifdef __cplusplus
}
#endif

#endif /* MINNOW_BITS_SIGNAL_TEXT_H */
