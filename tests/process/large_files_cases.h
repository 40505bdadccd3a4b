/* SPDX-License-Identifier: MIT */
/* The large-file names (_LARGEFILE64_SOURCE, _GNU_SOURCE): one line per
 * call, run in order by large_files.c on a sparse file past 4 GiB, each with
 * the result it must give and the errno it must leave (errno is cleared, and
 * st zeroed, before each call). Available to the calls:
 *   at(n)    the scratch folder (argv[1]) "/" n; two such paths are live at a
 *            time
 *   folder_path  the scratch folder itself
 *   fd, other, dir_fd, temp_fd  descriptors, set by the calls that open them
 *   st       a struct stat64, entry a struct dirent64 *, folder a DIR *
 *   f        a FILE *, pos an fpos64_t, map a char *, buffer 16 bytes
 *   lock_at(type, start, length)  a struct flock64 for SEEK_SET, in lock
 *   count64(d), find64(d, name)   readdir64 from the start of d: the number
 *            of entries, the entry of that name (NULL when none)
 *   temp_name  a template for mkstemp64 */
#pragma once

/* Expands one table into whatever the includer's CASE macro makes of each row:
   large_files_test.cpp turns the rows into expected text, stringifying the call, so its spelling
   is part of the compared output. Rows depend on those above them, since descriptors, file size,
   locks and the stream position carry over; moving or removing one can change later results. The
   three sizes are offsets that do not fit in 32 bits, and LL gives them a 64-bit type. This one is
   2^32, whose low 32 bits are zero: after truncate64 to FOUR_GIB + 1, a size cut to 32 bits would
   read 1. */
#define FOUR_GIB 4294967296LL
/* 5 * 2^30, where "minnow" is written; cut to 32 bits it would be 1073741824, a different offset.
   It must stay a multiple of 4096, because mmap64 maps the page here and the row at FIVE_GIB + 1
   expects EINVAL for a misaligned offset. Truncating to FIVE_GIB + 3 leaves "min", so an 8-byte
   pread64 returns 3. The later cut to FOUR_GIB + 1 drops even that, so "minnow" is written again
   before the stream rows: the file then ends at FIVE_GIB + 6, two bytes before the end is FIVE_GIB
   + 4, and appending "64" gives FIVE_GIB + 8. */
#define FIVE_GIB 5368709120LL
/* 6 * 2^30, where "large" is written, so the file ends at SIX_GIB + 5 until the first ftruncate64,
   and an 8-byte pread64 here returns only 5. Its low 32 bits are 2147483648, which is negative as
   a signed 32-bit number. It must lie beyond the 6-byte write lock at FIVE_GIB: a read lock on
   FIVE_GIB + 5 meets that lock's last byte and gives EAGAIN, while one here succeeds. That second
   lock then blocks fd's F_SETLK64 on the same byte, and has to be released before the F_SETLKW64
   row, which would otherwise wait instead of failing. */
#define SIX_GIB 6442450944LL

/* clang-format off */
#define LARGE_FILE_CASES(CASE)                                                                            \
  /*   call                                                                          result          errno */ \
  /* The types and the flag, as glibc has them on x86-64. */                                              \
  CASE(O_LARGEFILE,                                                                  0,              0)      \
  CASE(sizeof(off64_t) == 8 && (off64_t)-1 < 0,                                      1,              0)      \
  CASE(sizeof(ino64_t) == 8 && (ino64_t)-1 > 0,                                      1,              0)      \
  CASE(sizeof(blkcnt64_t) == 8 && (blkcnt64_t)-1 < 0,                                1,              0)      \
  CASE(sizeof(fsblkcnt64_t) == 8 && (fsblkcnt64_t)-1 > 0,                            1,              0)      \
  CASE(sizeof(fsfilcnt64_t) == 8 && (fsfilcnt64_t)-1 > 0,                            1,              0)      \
  CASE(sizeof(fpos64_t),                                                             16,             0)      \
  CASE(sizeof(struct stat64),                                                        144,            0)      \
  CASE(sizeof(struct dirent64),                                                      280,            0)      \
  CASE(sizeof(struct flock64),                                                       32,             0)      \
  CASE(F_GETLK64 == F_GETLK && F_SETLK64 == F_SETLK && F_SETLKW64 == F_SETLKW,       1,              0)      \
  /* Descriptors: a sparse file written at 5 and 6 GiB. */                                               \
  CASE(open64(at("missing"), O_RDONLY),                                              -1,             ENOENT) \
  CASE((fd = open64(at("big"), O_RDWR | O_CREAT | O_TRUNC | O_LARGEFILE, 0600)) >= 0, 1,             0)      \
  CASE(lseek64(fd, FIVE_GIB, SEEK_SET),                                              FIVE_GIB,       0)      \
  CASE(write(fd, "minnow", 6),                                                       6,              0)      \
  CASE(lseek64(fd, 0, SEEK_CUR),                                                     FIVE_GIB + 6,   0)      \
  CASE(lseek64(fd, -1, SEEK_SET),                                                    -1,             EINVAL) \
  CASE(lseek64(-1, FIVE_GIB, SEEK_SET),                                              -1,             EBADF)  \
  CASE(pwrite64(fd, "large", 5, SIX_GIB),                                            5,              0)      \
  CASE(lseek64(fd, 0, SEEK_END),                                                     SIX_GIB + 5,    0)      \
  CASE(pread64(fd, buffer, 6, FIVE_GIB),                                             6,              0)      \
  CASE(memcmp(buffer, "minnow", 6),                                                  0,              0)      \
  CASE(pread64(fd, buffer, 8, SIX_GIB),                                              5,              0)      \
  CASE(memcmp(buffer, "large", 5),                                                   0,              0)      \
  CASE(pread64(fd, buffer, 8, SIX_GIB + 5),                                          0,              0)      \
  CASE(pread64(fd, buffer, 1, -1),                                                   -1,             EINVAL) \
  CASE(pwrite64(-1, "x", 1, FIVE_GIB),                                               -1,             EBADF)  \
  /* Status. */                                                                                           \
  CASE(fstat64(fd, &st) == 0 ? st.st_size : -1,                                      SIX_GIB + 5,    0)      \
  CASE(fstat64(fd, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0777) == 0600, 1,              0)      \
  CASE(fstat64(-1, &st),                                                             -1,             EBADF)  \
  CASE(stat64(at("big"), &st) == 0 ? st.st_size : -1,                                SIX_GIB + 5,    0)      \
  CASE(stat64(at("missing"), &st),                                                   -1,             ENOENT) \
  CASE(symlink("big", at("link")),                                                   0,              0)      \
  CASE(lstat64(at("link"), &st) == 0 ? S_ISLNK(st.st_mode) && st.st_size == 3 : -1,  1,              0)      \
  CASE(lstat64(at("missing"), &st),                                                  -1,             ENOENT) \
  CASE((dir_fd = open64(folder_path, O_RDONLY | O_DIRECTORY)) >= 0,                  1,              0)      \
  CASE(fstatat64(dir_fd, "link", &st, 0) == 0 ? st.st_size : -1,                     SIX_GIB + 5,    0)      \
  CASE(fstatat64(dir_fd, "link", &st, AT_SYMLINK_NOFOLLOW) == 0 ? S_ISLNK(st.st_mode) : -1, 1,       0)      \
  CASE(fstatat64(AT_FDCWD, at("big"), &st, 0) == 0 ? st.st_size : -1,                SIX_GIB + 5,    0)      \
  CASE(fstatat64(dir_fd, "missing", &st, 0),                                         -1,             ENOENT) \
  CASE(fstatat64(dir_fd, "big", &st, 0x1),                                           -1,             EINVAL) \
  /* openat64 and fcntl64: record locks past 4 GiB. */                                                   \
  CASE(openat64(dir_fd, "missing", O_RDONLY),                                        -1,             ENOENT) \
  CASE((other = openat64(dir_fd, "big", O_RDWR | O_LARGEFILE)) >= 0,                 1,              0)      \
  CASE(lseek64(other, 0, SEEK_END),                                                  SIX_GIB + 5,    0)      \
  CASE(fcntl64(fd, F_OFD_SETLK, lock_at(F_WRLCK, FIVE_GIB, 6)),                      0,              0)      \
  CASE(fcntl64(other, F_OFD_GETLK, lock_at(F_RDLCK, 0, 0)) == 0 ? lock.l_start : -1, FIVE_GIB,       0)      \
  CASE(lock.l_type == F_WRLCK && lock.l_len == 6 && lock.l_pid == -1,                1,              0)      \
  CASE(fcntl64(other, F_OFD_SETLK, lock_at(F_RDLCK, FIVE_GIB + 5, 1)),               -1,             EAGAIN) \
  CASE(fcntl64(other, F_OFD_SETLK, lock_at(F_RDLCK, SIX_GIB, 1)),                    0,              0)      \
  CASE(fcntl64(fd, F_SETLK64, lock_at(F_WRLCK, SIX_GIB, 1)),                         -1,             EAGAIN) \
  CASE(fcntl64(other, F_OFD_SETLK, lock_at(F_UNLCK, SIX_GIB, 1)),                    0,              0)      \
  CASE(fcntl64(fd, F_SETLKW64, lock_at(F_WRLCK, SIX_GIB, 1)),                        0,              0)      \
  CASE(fcntl64(fd, F_GETLK64, lock_at(F_WRLCK, SIX_GIB, 1)) == 0 ? lock.l_type : -1, F_UNLCK,        0)      \
  CASE(fcntl64(fd, F_GETFD),                                                         0,              0)      \
  CASE(fcntl64(-1, F_GETFD),                                                         -1,             EBADF)  \
  CASE(close(other),                                                                 0,              0)      \
  /* A mapping of the page at 5 GiB. */                                                                   \
  CASE((map = mmap64(NULL, 4096, PROT_READ, MAP_SHARED, fd, FIVE_GIB)) != MAP_FAILED, 1,             0)      \
  CASE(memcmp(map, "minnow", 6),                                                     0,              0)      \
  CASE(munmap(map, 4096),                                                            0,              0)      \
  CASE(mmap64(NULL, 4096, PROT_READ, MAP_SHARED, fd, FIVE_GIB + 1) == MAP_FAILED,    1,              EINVAL) \
  CASE(mmap64(NULL, 4096, PROT_READ, MAP_SHARED, -1, FIVE_GIB) == MAP_FAILED,        1,              EBADF)  \
  /* Truncating, down to just past 4 GiB and back up. */                                                 \
  CASE(ftruncate64(fd, FIVE_GIB + 3),                                                0,              0)      \
  CASE(fstat64(fd, &st) == 0 ? st.st_size : -1,                                      FIVE_GIB + 3,   0)      \
  CASE(pread64(fd, buffer, 8, FIVE_GIB),                                             3,              0)      \
  CASE(ftruncate64(fd, -1),                                                          -1,             EINVAL) \
  CASE(ftruncate64(-1, FIVE_GIB),                                                    -1,             EBADF)  \
  CASE(truncate64(at("big"), FOUR_GIB + 1),                                          0,              0)      \
  CASE(stat64(at("big"), &st) == 0 ? st.st_size : -1,                                FOUR_GIB + 1,   0)      \
  CASE(truncate64(at("missing"), FIVE_GIB),                                          -1,             ENOENT) \
  CASE(truncate64(at("big"), -1),                                                    -1,             EINVAL) \
  CASE(pwrite64(fd, "minnow", 6, FIVE_GIB),                                          6,              0)      \
  /* Streams. */                                                                                          \
  CASE(fopen64(at("missing"), "r") == NULL,                                          1,              ENOENT) \
  CASE((f = fopen64(at("big"), "r+")) != NULL,                                       1,              0)      \
  CASE(fseeko64(f, FIVE_GIB, SEEK_SET),                                              0,              0)      \
  CASE(ftello64(f),                                                                  FIVE_GIB,       0)      \
  CASE(fread(buffer, 1, 6, f),                                                       6,              0)      \
  CASE(memcmp(buffer, "minnow", 6),                                                  0,              0)      \
  CASE(ftello64(f),                                                                  FIVE_GIB + 6,   0)      \
  CASE(fgetpos64(f, &pos),                                                           0,              0)      \
  CASE(fseeko64(f, -2, SEEK_END),                                                    0,              0)      \
  CASE(ftello64(f),                                                                  FIVE_GIB + 4,   0)      \
  CASE(fseeko64(f, -1, SEEK_SET),                                                    -1,             EINVAL) \
  CASE(fsetpos64(f, &pos),                                                           0,              0)      \
  CASE(ftello64(f),                                                                  FIVE_GIB + 6,   0)      \
  CASE(fwrite("64", 1, 2, f),                                                        2,              0)      \
  CASE(fflush(f),                                                                    0,              0)      \
  CASE(fstat64(fileno(f), &st) == 0 ? st.st_size : -1,                               FIVE_GIB + 8,   0)      \
  CASE(freopen64(at("big"), "r", f) == f,                                            1,              0)      \
  CASE(fseeko64(f, FIVE_GIB + 6, SEEK_SET),                                          0,              0)      \
  CASE(fgetc(f),                                                                     '6',            0)      \
  CASE(freopen64(at("missing"), "r", f) == NULL,                                     1,              ENOENT) \
  CASE((f = tmpfile64()) != NULL,                                                    1,              0)      \
  CASE(fseeko64(f, FIVE_GIB, SEEK_SET),                                              0,              0)      \
  CASE(fwrite("x", 1, 1, f),                                                         1,              0)      \
  CASE(ftello64(f),                                                                  FIVE_GIB + 1,   0)      \
  CASE(fflush(f) == 0 && fstat64(fileno(f), &st) == 0 ? st.st_size : -1,             FIVE_GIB + 1,   0)      \
  CASE(fclose(f),                                                                    0,              0)      \
  /* mkstemp64. */                                                                                        \
  CASE((temp_fd = mkstemp64(temp_name(at("tempXXXXXX")))) >= 0,                      1,              0)      \
  CASE(fstat64(temp_fd, &st) == 0 ? (long)(st.st_mode & 07777) : -1,                 0600,           0)      \
  CASE(close(temp_fd),                                                               0,              0)      \
  CASE(mkstemp64(temp_name(at("tempXXXX"))),                                         -1,             EINVAL) \
  /* readdir64 over a folder of a file and a folder. */                                                   \
  CASE(mkdir(at("d"), 0755),                                                         0,              0)      \
  CASE(close(open64(at("d/a"), O_WRONLY | O_CREAT, 0600)),                           0,              0)      \
  CASE(mkdir(at("d/c"), 0755),                                                       0,              0)      \
  CASE((folder = opendir(at("d"))) != NULL,                                          1,              0)      \
  CASE(count64(folder),                                                              4,              0)      \
  CASE((entry = find64(folder, "a")) != NULL ? entry->d_type : -1,                   DT_REG,         0)      \
  CASE(entry->d_reclen,                                                              24,             0)      \
  CASE(stat64(at("d/a"), &st) == 0 && st.st_ino == entry->d_ino,                     1,              0)      \
  CASE((entry = find64(folder, "c")) != NULL ? entry->d_type : -1,                   DT_DIR,         0)      \
  CASE((entry = find64(folder, "..")) != NULL ? entry->d_type : -1,                  DT_DIR,         0)      \
  CASE(find64(folder, "missing") == NULL,                                            1,              0)      \
  CASE(closedir(folder),                                                             0,              0)      \
  CASE(close(dir_fd),                                                                0,              0)      \
  CASE(close(fd),                                                                    0,              0)
/* clang-format on */
