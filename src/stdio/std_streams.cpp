// The three standard streams. stdout and stderr start unbuffered, as
// minnow's console is: each call's text goes out in one write, in order with
// printf, puts and write, and nothing waits in a buffer for a bare exit to
// lose. stdin reads in blocks. They live in an object of their own, so that a
// program that only prints to them links no opening, closing or flushing at
// exit.

#include <stdio.h>

#include "../internal/stream.h"

using namespace minnow;

namespace {

// The standard streams' buffers: room for pushed-back bytes, then BUFSIZ.
// They live in zero-initialised memory, so they cost the program file
// nothing; while stdout and stderr are unbuffered, theirs hold one call's
// formatted text until it is written, at the end of the call.
unsigned char stdin_buffer[unget_room + BUFSIZ];
unsigned char stdout_buffer[unget_room + BUFSIZ];
unsigned char stderr_buffer[unget_room + BUFSIZ];

__minnow_file stdin_file = {nullptr, nullptr, nullptr, nullptr, nullptr,
                            stdin_buffer + unget_room, BUFSIZ, 0, stream_flag::read, _IOFBF,
                            nullptr};
__minnow_file stdout_file = {nullptr, nullptr, nullptr, nullptr, nullptr,
                             stdout_buffer + unget_room, BUFSIZ, 1, stream_flag::write, _IONBF,
                             nullptr};
__minnow_file stderr_file = {nullptr, nullptr, nullptr, nullptr, nullptr,
                             stderr_buffer + unget_room, BUFSIZ, 2, stream_flag::write, _IONBF,
                             nullptr};

}  // namespace

extern "C" {
FILE *stdin = &stdin_file;
FILE *stdout = &stdout_file;
FILE *stderr = &stderr_file;
}
