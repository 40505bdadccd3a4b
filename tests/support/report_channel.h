/* SPDX-License-Identifier: MIT */
/* The report channel between a test program and the tracer that runs it:
 * the program reports a long by writing its 8 bytes to descriptor 3
 * (tests/process/probe.h, or streams.c in C), and the tracer (trace.cpp)
 * takes exactly those writes out of the calls it records and keeps their
 * values in order.
 *
 * Plain on purpose, and usable from C: the freestanding programs include it
 * beside minnow.h and nothing else, so it names no header of its own. */
#pragma once

#define REPORT_CHANNEL_DESCRIPTOR 3
#define REPORT_CHANNEL_SIZE 8 /* the bytes of one long */

#ifdef __cplusplus
namespace report_channel {

inline constexpr int descriptor = REPORT_CHANNEL_DESCRIPTOR;
inline constexpr unsigned long size = REPORT_CHANNEL_SIZE;

}  // namespace report_channel
#endif
