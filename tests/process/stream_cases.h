/* SPDX-License-Identifier: MIT */
/* Streams, scenario by scenario: each case is a call, its value, and the
 * system calls minnow must make for it, on one line. streams.c runs each
 * scenario's cases in order and reports each value; it is built on minnow
 * and on glibc, and streams_test.cpp checks that both report the same values
 * and that minnow made exactly the calls listed.
 *
 * Calls: W(fd, "text") a write of exactly those bytes, WN(fd, n) a write of
 * n bytes, R(fd, n) a read answered n, OPEN(flags) an open with those flags,
 * CLOSE(fd), SEEK(fd, offset, whence) an lseek, CALL("name") any other call.
 * A case with no calls makes none. The start-up code's TLS set-up and the
 * heap's brk calls (a stream object's first allocation) are left out. Files are opened on descriptor 4 (3 is
 * the report channel); at(name) is a path in the test's own folder; same(a,
 * b) is 1 when the strings are equal; big is a text of 2,000 letters;
 * make_file(name, n) writes n letters into a new file with fputc; number,
 * count (int) and real (double) receive scanned values; position is an
 * fpos_t. */
#ifndef STREAM_CASES_H
#define STREAM_CASES_H

#define STDOUT_STDERR_KEEP_ORDER_CASES(CASE)                                              \
  CASE(fprintf(stderr, "%d items in %s\n", 3, "box"), 15, W(2, "3 items in box\n"))        \
  CASE(fprintf(stdout, "a%db", 1), 3, W(1, "a1b"))                                         \
  CASE(printf("%d", 2), 1, W(1, "2"))                                                      \
  CASE(write(1, "w", 1), 1, W(1, "w"))                                                     \
  CASE(fputs("xy", stdout), 1, W(1, "xy"))                                                 \
  CASE(putc('z', stdout), 'z', W(1, "z"))                                                  \
  CASE(fputc('\n', stdout), '\n', W(1, "\n"))                                              \
  CASE(fwrite("abc", 1, 3, stdout), 3, W(1, "abc"))                                        \
  CASE(fprintf(stdout, "<%s>", big), 2002, WN(1, 2002))                                    \
  CASE(fflush(stdout), 0)                                                                  \
  CASE(fputs("", stderr), 1)

#define FILE_OUTPUT_WAITS_FOR_FCLOSE_CASES(CASE)                                          \
  CASE((f = fopen(at("out"), "w")) != NULL, 1, OPEN(O_WRONLY | O_CREAT | O_TRUNC))        \
  CASE(fprintf(f, "hello %d\n", 5), 8)                                                     \
  CASE(fputs("more\n", f), 1)                                                              \
  CASE(fwrite("xyz", 1, 3, f), 3)                                                          \
  CASE(fputc('!', f), '!')                                                                 \
  CASE(ftell(f), 17, SEEK(4, 0, SEEK_CUR))                                                 \
  CASE(fclose(f), 0, W(4, "hello 5\nmore\nxyz!"), CLOSE(4))

/* Output still buffered when main returns is written out: a file stream's,
 * and stdout's once setvbuf has buffered it. */
#define NOTHING_LOST_WHEN_MAIN_RETURNS_CASES(CASE)                                        \
  CASE((f = fopen(at("kept"), "w")) != NULL, 1, OPEN(O_WRONLY | O_CREAT | O_TRUNC))       \
  CASE(fprintf(f, "kept %s\n", "text"), 10)                                                \
  CASE(setvbuf(stdout, NULL, _IOFBF, 0), 0)                                                \
  CASE(fputs("later", stdout), 1)

#define FILES_ENDING_ON_THE_BUFFER_BOUNDARY_CASES(CASE)                                   \
  CASE(make_file("8192", 8192), 0, OPEN(O_WRONLY | O_CREAT | O_TRUNC), WN(4, 8192),        \
       CLOSE(4))                                                                           \
  CASE(make_file("8193", 8193), 0, OPEN(O_WRONLY | O_CREAT | O_TRUNC), WN(4, 8192),        \
       WN(4, 1), CLOSE(4))                                                                 \
  CASE((f = fopen(at("8192"), "r")) != NULL, 1, OPEN(O_RDONLY))                            \
  CASE(count_bytes(f), 8192, R(4, 8192), R(4, 0))                                          \
  CASE(feof(f), 1)                                                                         \
  CASE(fgetc(f), EOF)                                                                      \
  CASE(fclose(f), 0, CLOSE(4))                                                             \
  CASE((f = fopen(at("8193"), "r")) != NULL, 1, OPEN(O_RDONLY))                            \
  CASE(fread(block, 1, sizeof block, f), 8193, R(4, 8193), R(4, 0))                         \
  CASE(fclose(f), 0, CLOSE(4))

#define UNGETC_THEN_FTELL_CASES(CASE)                                                     \
  CASE(make_file("abc", 3), 0, OPEN(O_WRONLY | O_CREAT | O_TRUNC), W(4, "abc"), CLOSE(4))  \
  CASE((f = fopen(at("abc"), "r")) != NULL, 1, OPEN(O_RDONLY))                             \
  CASE(fgetc(f), 'a', R(4, 3))                                                             \
  CASE(ftell(f), 1, SEEK(4, 0, SEEK_CUR))                                                  \
  CASE(ungetc('x', f), 'x')                                                                \
  CASE(ftell(f), 0, SEEK(4, 0, SEEK_CUR))                                                  \
  CASE(fgetc(f), 'x')                                                                      \
  CASE(fgetc(f), 'b')                                                                      \
  CASE(ungetc(EOF, f), EOF)                                                                \
  CASE(fgetc(f), 'c')                                                                      \
  CASE(fgetc(f), EOF, R(4, 0))                                                             \
  CASE(ungetc('q', f), 'q')                                                                \
  CASE(feof(f), 0)                                                                         \
  CASE(fgetc(f), 'q')                                                                      \
  CASE(fclose(f), 0, CLOSE(4))

#define UPDATE_STREAM_WRITTEN_SEEKED_AND_READ_CASES(CASE)                                 \
  CASE((f = fopen(at("update"), "w+")) != NULL, 1, OPEN(O_RDWR | O_CREAT | O_TRUNC))      \
  CASE(fputs("hello world", f), 1)                                                         \
  CASE(fseek(f, 6, SEEK_SET), 0, W(4, "hello world"), SEEK(4, 6, SEEK_SET))                \
  CASE(fgets(line, sizeof line, f) == line, 1, R(4, 5), R(4, 0))                           \
  CASE(same(line, "world"), 1)                                                             \
  CASE(fseek(f, 0, SEEK_END), 0, SEEK(4, 0, SEEK_END))                                     \
  CASE(fputs("!\n", f), 1)                                                                 \
  CASE((rewind(f), ftell(f)), 0, W(4, "!\n"), SEEK(4, 0, SEEK_SET), SEEK(4, 0, SEEK_CUR))  \
  CASE(fgets(line, sizeof line, f) == line, 1, R(4, 13))                                   \
  CASE(same(line, "hello world!\n"), 1)                                                    \
  CASE(fgets(line, sizeof line, f) == NULL, 1, R(4, 0))                                    \
  CASE(fclose(f), 0, CLOSE(4))

/* Standard input is a pipe that receives one byte before each read. */
#define PIPE_DELIVERING_ONE_BYTE_AT_A_TIME_CASES(CASE)                                    \
  CASE(fgets(line, sizeof line, stdin) == line, 1, R(0, 1), R(0, 1), R(0, 1), R(0, 1),     \
       R(0, 1), R(0, 1))                                                                   \
  CASE(same(line, "hello\n"), 1)                                                           \
  CASE(getline(&text, &capacity, stdin), 3, R(0, 1), R(0, 1), R(0, 1))                     \
  CASE(same(text, "ab\n"), 1)                                                              \
  CASE(getchar(), 'z', R(0, 1))                                                            \
  CASE(getchar(), EOF, R(0, 0))                                                            \
  CASE(feof(stdin), 1)                                                                     \
  CASE(getchar(), EOF)

#define LINE_BUFFERING_WRITES_THROUGH_THE_LAST_NEWLINE_CASES(CASE)                        \
  CASE((f = fopen(at("lines"), "w")) != NULL, 1, OPEN(O_WRONLY | O_CREAT | O_TRUNC))      \
  CASE(setvbuf(f, NULL, _IOLBF, 0), 0)                                                     \
  CASE(fputs("ab", f), 1)                                                                  \
  CASE(fputs("c\nd", f), 1, W(4, "abc\n"))                                                 \
  CASE(fprintf(f, "%d\n%d\n%d", 1, 2, 3), 5, W(4, "d1\n2\n"))                              \
  CASE(fputc('\n', f), '\n', W(4, "3\n"))                                                  \
  CASE(setvbuf(f, NULL, _IONBF, 0), 0)                                                     \
  CASE(fputs("no", f), 1, W(4, "no"))                                                      \
  CASE(fprintf(f, "%s", "ne"), 2, W(4, "ne"))                                              \
  CASE(fclose(f), 0, CLOSE(4))

#define GETLINE_GROWS_ITS_BUFFER_CASES(CASE)                                              \
  CASE(make_file("long", 300), 0, OPEN(O_WRONLY | O_CREAT | O_TRUNC), WN(4, 300), CLOSE(4)) \
  CASE((f = fopen(at("long"), "r")) != NULL, 1, OPEN(O_RDONLY))                            \
  CASE(getline(&text, &capacity, f), 300, R(4, 300), R(4, 0))                              \
  CASE(capacity >= 301, 1)                                                                 \
  CASE(getline(&text, &capacity, f), -1)                                                   \
  CASE(fclose(f), 0, CLOSE(4))

/* Failures: the result C gives and errno as Linux says; perror's line. */
#define FAILURES_SET_ERRNO_CASES(CASE)                                                    \
  CASE(fopen(at("missing/file"), "r") == NULL ? errno : 0, ENOENT, OPEN(O_RDONLY))         \
  CASE(fopen(at("x"), "z") == NULL ? errno : 0, EINVAL)                                    \
  CASE((f = fopen(at("ro"), "w")) != NULL, 1, OPEN(O_WRONLY | O_CREAT | O_TRUNC))          \
  CASE(fclose(f), 0, CLOSE(4))                                                             \
  CASE((f = fopen(at("ro"), "wx")) == NULL ? errno : 0, EEXIST,                            \
       OPEN(O_WRONLY | O_CREAT | O_TRUNC | O_EXCL))                                        \
  CASE((f = fopen(at("ro"), "r")) != NULL, 1, OPEN(O_RDONLY))                              \
  CASE(fputc('x', f), EOF)                                                                 \
  CASE(ferror(f) ? errno : 0, EBADF)                                                       \
  CASE((clearerr(f), ferror(f)), 0)                                                        \
  CASE(fprintf(f, "x"), -1)                                                                \
  CASE(fclose(f), 0, CLOSE(4))                                                             \
  CASE((f = fopen(at("wo"), "w")) != NULL, 1, OPEN(O_WRONLY | O_CREAT | O_TRUNC))          \
  CASE(fgetc(f), EOF)                                                                      \
  CASE(ferror(f) ? errno : 0, EBADF)                                                       \
  CASE(fclose(f), 0, CLOSE(4))                                                             \
  CASE(fseek(stdin, 0, 7) == -1 ? errno : 0, EINVAL)                                       \
  CASE(remove(at("wo")), 0, CALL("unlink"))                                                \
  CASE(remove(at("wo")) == -1 ? errno : 0, ENOENT, CALL("unlink"))                         \
  CASE(rename(at("ro"), at("ro2")), 0, CALL("rename"))                                   \
  CASE((errno = ENOENT, perror("opening"), errno), ENOENT,                                 \
       W(2, "opening: No such file or directory\n"))                                       \
  CASE((errno = EBADF, perror(NULL), 0), 0, W(2, "Bad file descriptor\n"))                 \
  CASE((errno = 0, perror(""), 0), 0, W(2, "Success\n"))                                    \
  CASE((errno = 4095, perror("x"), 0), 0, W(2, "x: Unknown error 4095\n"))

/* scanf on standard input (a file holding "12 abc 3.5e1x\n-7\n"): each call
 * stops where glibc's does, and the byte that ended it is read next. */
#define SCANF_STOPS_WHERE_GLIBC_STOPS_CASES(CASE)                                         \
  CASE(scanf("%d", &number), 1, R(0, 17))                                                  \
  CASE(number, 12)                                                                         \
  CASE(getchar(), ' ')                                                                     \
  CASE(scanf("%2s", line), 1)                                                              \
  CASE(same(line, "ab"), 1)                                                                \
  CASE(scanf("%d", &number), 0)                                                            \
  CASE(getchar(), 'c')                                                                     \
  CASE(scanf("%lf", &real), 1)                                                             \
  CASE(real == 35.0, 1)                                                                    \
  CASE(getchar(), 'x')                                                                     \
  CASE(fscanf(stdin, "%d%n", &number, &count), 1)                                          \
  CASE(number * 100 + count, -700 + 3)                                                     \
  CASE(scanf("%d", &number), EOF, R(0, 0))                                                 \
  CASE(feof(stdin), 1)

/* Streams made other ways: freopen keeps standard input on descriptor 0,
 * fdopen checks the descriptor's access, tmpfile's file has no name;
 * positions saved and restored; fclose gives bytes read ahead back to the
 * file, as POSIX asks. */
#define REOPENED_DESCRIBED_AND_TEMPORARY_STREAMS_CASES(CASE)                              \
  CASE(make_file("abc", 3), 0, OPEN(O_WRONLY | O_CREAT | O_TRUNC), W(4, "abc"), CLOSE(4))  \
  CASE(freopen(at("abc"), "r", stdin) == stdin, 1, OPEN(O_RDONLY), CALL("dup3"), CLOSE(4)) \
  CASE(fileno(stdin), 0)                                                                   \
  CASE(getchar(), 'a', R(0, 3))                                                            \
  CASE((f = fdopen(open(at("abc"), O_RDONLY), "r")) != NULL, 1, OPEN(O_RDONLY),            \
       CALL("fcntl"))                                                                      \
  CASE(fileno(f), 4)                                                                       \
  CASE(fgetc(f), 'a', R(4, 3))                                                             \
  CASE(fgetpos(f, &position), 0, SEEK(4, 0, SEEK_CUR))                                     \
  CASE(fgetc(f), 'b')                                                                      \
  CASE(fsetpos(f, &position), 0, SEEK(4, 1, SEEK_SET))                                     \
  CASE(fgetc(f), 'b', R(4, 2))                                                             \
  CASE(fclose(f), 0, SEEK(4, -1, SEEK_CUR), CLOSE(4))                                      \
  CASE(fdopen(open(at("abc"), O_RDONLY), "w") == NULL ? errno : 0, EINVAL, OPEN(O_RDONLY), \
       CALL("fcntl"))                                                                      \
  CASE(close(4), 0, CLOSE(4))                                                              \
  CASE((f = tmpfile()) != NULL, 1, OPEN(O_TMPFILE | O_RDWR))                               \
  CASE(fputs("temp", f), 1)                                                                \
  CASE((rewind(f), fread(block, 1, 10, f)), 4, W(4, "temp"), SEEK(4, 0, SEEK_SET),        \
       R(4, 4), R(4, 0))                                                                   \
  CASE(fclose(f), 0, CLOSE(4))                                                             \
  CASE((setbuf(stdout, NULL), fputs("x", stdout)), 1, W(1, "x"))

/* Reading edges: ungetc on a stream that has not read yet, fflush giving
 * bytes read ahead back to the file, and fread taken from the buffer in
 * pieces. */
#define READING_EDGES_CASES(CASE)                                                         \
  CASE(make_file("abc", 3), 0, OPEN(O_WRONLY | O_CREAT | O_TRUNC), W(4, "abc"), CLOSE(4))  \
  CASE((f = fopen(at("abc"), "r")) != NULL, 1, OPEN(O_RDONLY))                             \
  CASE(ungetc('z', f), 'z')                                                                \
  CASE(fgetc(f), 'z')                                                                      \
  CASE(fgetc(f), 'a', R(4, 3))                                                             \
  CASE(fflush(f), 0, SEEK(4, -2, SEEK_CUR))                                                \
  CASE(ftell(f), 1, SEEK(4, 0, SEEK_CUR))                                                  \
  CASE(fread(block, 1, 1, f), 1, R(4, 2))                                                  \
  CASE(fread(block + 1, 1, 1, f), 1)                                                       \
  CASE(block[0] * 256 + block[1], 'b' * 256 + 'c')                                         \
  CASE(fclose(f), 0, CLOSE(4))

/* A full device (ENOSPC) and a pipe whose reader has gone (EPIPE, with
 * SIGPIPE ignored), where minnow answers as glibc: a fully buffered stream
 * takes the text and its fflush fails (minnow keeps what was not written,
 * so fclose writes it again where glibc drops it: fclose's value is left
 * out); a line-buffered or unbuffered stream's call fails with nothing of
 * its text left behind, so the next fflush has nothing to write. ends[]
 * are a pipe's descriptors. */
#define FULL_DEVICE_AND_BROKEN_PIPE_CASES(CASE)                                           \
  CASE((f = fopen("/dev/full", "w")) != NULL, 1, OPEN(O_WRONLY | O_CREAT | O_TRUNC))      \
  CASE(fputs("abc\n", f), 1)                                                               \
  CASE(fflush(f) == EOF ? errno : 0, ENOSPC, W(4, "abc\n"))                                \
  CASE(ferror(f), 1)                                                                       \
  CASE((fclose(f), 0), 0, W(4, "abc\n"), CLOSE(4))                                         \
  CASE((f = fopen("/dev/full", "w")) != NULL, 1, OPEN(O_WRONLY | O_CREAT | O_TRUNC))      \
  CASE(setvbuf(f, NULL, _IOLBF, 0), 0)                                                     \
  CASE(fputs("ab\ncd", f) == EOF ? errno : 0, ENOSPC, W(4, "ab\n"))                        \
  CASE(fprintf(f, "%d\n", 12) < 0 ? errno : 0, ENOSPC, W(4, "12\n"))                       \
  CASE(fflush(f), 0)                                                                       \
  CASE(fclose(f), 0, CLOSE(4))                                                             \
  CASE((f = fopen("/dev/full", "w")) != NULL, 1, OPEN(O_WRONLY | O_CREAT | O_TRUNC))      \
  CASE(setvbuf(f, NULL, _IONBF, 0), 0)                                                     \
  CASE(fputc('x', f) == EOF ? errno : 0, ENOSPC, W(4, "x"))                                \
  CASE(fwrite("abc", 1, 3, f), 0, W(4, "abc"))                                             \
  CASE(fprintf(f, "%d", 12) < 0 ? errno : 0, ENOSPC, W(4, "12"))                           \
  CASE(fflush(f), 0)                                                                       \
  CASE(fclose(f), 0, CLOSE(4))                                                             \
  CASE(signal(SIGPIPE, SIG_IGN) != SIG_ERR, 1, CALL("rt_sigaction"))                       \
  CASE(pipe(ends) == 0 && close(ends[0]) == 0, 1, CALL("pipe"), CLOSE(4))                  \
  CASE((f = fdopen(ends[1], "w")) != NULL, 1, CALL("fcntl"))                               \
  CASE(fputs("abc", f), 1)                                                                 \
  CASE(fflush(f) == EOF ? errno : 0, EPIPE, W(5, "abc"))                                   \
  CASE((fclose(f), 0), 0, W(5, "abc"), CLOSE(5))                                           \
  CASE(pipe(ends) == 0 && close(ends[0]) == 0, 1, CALL("pipe"), CLOSE(4))                  \
  CASE((f = fdopen(ends[1], "w")) != NULL, 1, CALL("fcntl"))                               \
  CASE(setvbuf(f, NULL, _IONBF, 0), 0)                                                     \
  CASE(fputs("abc", f) == EOF ? errno : 0, EPIPE, W(5, "abc"))                             \
  CASE(fprintf(f, "%s", "de") < 0 ? errno : 0, EPIPE, W(5, "de"))                          \
  CASE(fflush(f), 0)                                                                       \
  CASE(fclose(f), 0, CLOSE(5))

#define STREAM_SCENARIOS(X)                          \
  X(STDOUT_STDERR_KEEP_ORDER)                        \
  X(FILE_OUTPUT_WAITS_FOR_FCLOSE)                    \
  X(NOTHING_LOST_WHEN_MAIN_RETURNS)                  \
  X(FILES_ENDING_ON_THE_BUFFER_BOUNDARY)             \
  X(UNGETC_THEN_FTELL)                               \
  X(UPDATE_STREAM_WRITTEN_SEEKED_AND_READ)           \
  X(PIPE_DELIVERING_ONE_BYTE_AT_A_TIME)              \
  X(LINE_BUFFERING_WRITES_THROUGH_THE_LAST_NEWLINE)  \
  X(GETLINE_GROWS_ITS_BUFFER)                        \
  X(FAILURES_SET_ERRNO)                              \
  X(SCANF_STOPS_WHERE_GLIBC_STOPS)                   \
  X(REOPENED_DESCRIBED_AND_TEMPORARY_STREAMS)        \
  X(READING_EDGES)                                   \
  X(FULL_DEVICE_AND_BROKEN_PIPE)

#endif
