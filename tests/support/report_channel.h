// The report channel between a freestanding test program and the tracer that
// runs it: the program reports a long by writing its 8 bytes to descriptor 3
// (tests/process/probe.h), and the tracer (trace.cpp) takes exactly those
// writes out of the calls it records and keeps their values in order.
//
// Plain on purpose: the freestanding programs include it beside minnow.h and
// nothing else, so it names no header of its own.
#pragma once

namespace report_channel {

inline constexpr int descriptor = 3;
inline constexpr unsigned long size = 8;  // the bytes of one long

}  // namespace report_channel
