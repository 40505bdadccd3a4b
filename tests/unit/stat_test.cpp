// SPDX-License-Identifier: MIT
// sys/stat.h and dirent.h against glibc: the layouts of struct stat and
// struct dirent, and every field stat, fstat, lstat and fstatat fill in for
// files of each kind, over the renamed standard layer.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "minnow_renamed.h"
#include "scratch.h"

namespace {

// Returns a reference, so a test can clear minnow's errno as well as read it. It is a separate
// variable from the host's errno, and each side has to be reset and read on its own.
int &mine_errno() { return *minnow___errno_location(); }

// Checks offset and size, since two fields can start at the same place and still differ in width.
// It expands to two statements, so it must not be the unbraced body of an if. Pass the aliases
// below: plain stat also names a function, which offsetof would not accept as a type.
#define SAME_FIELD(type_a, type_b, field)                                            \
  EXPECT_EQ(offsetof(type_a, field), offsetof(type_b, field)) << #field;             \
  EXPECT_EQ(sizeof(type_a::field), sizeof(type_b::field)) << #field

using MinnowStat = struct minnow_stat;
using HostStat = struct stat;
using MinnowDirent = struct minnow_dirent;
using HostDirent = struct dirent;

TEST(Stat, StructStatIsGlibcsFieldForField) {
  EXPECT_EQ(sizeof(struct minnow_stat), sizeof(struct stat));
  // The literal pins the x86-64 Linux layout, so this fails on a target with another size even
  // where the two structs agree.
  EXPECT_EQ(sizeof(struct minnow_stat), 144u);
  EXPECT_EQ(alignof(struct minnow_stat), alignof(struct stat));
  SAME_FIELD(MinnowStat, HostStat, st_dev);
  SAME_FIELD(MinnowStat, HostStat, st_ino);
  SAME_FIELD(MinnowStat, HostStat, st_nlink);
  SAME_FIELD(MinnowStat, HostStat, st_mode);
  SAME_FIELD(MinnowStat, HostStat, st_uid);
  SAME_FIELD(MinnowStat, HostStat, st_gid);
  SAME_FIELD(MinnowStat, HostStat, st_rdev);
  SAME_FIELD(MinnowStat, HostStat, st_size);
  SAME_FIELD(MinnowStat, HostStat, st_blksize);
  SAME_FIELD(MinnowStat, HostStat, st_blocks);
  SAME_FIELD(MinnowStat, HostStat, st_atim);
  SAME_FIELD(MinnowStat, HostStat, st_mtim);
  SAME_FIELD(MinnowStat, HostStat, st_ctim);
}

TEST(Stat, StructDirentIsGlibcsFieldForField) {
  EXPECT_EQ(sizeof(struct minnow_dirent), sizeof(struct dirent));
  SAME_FIELD(MinnowDirent, HostDirent, d_ino);
  SAME_FIELD(MinnowDirent, HostDirent, d_off);
  SAME_FIELD(MinnowDirent, HostDirent, d_reclen);
  SAME_FIELD(MinnowDirent, HostDirent, d_type);
  // For this array member the size comparison covers the room for a name, not just where it
  // starts.
  SAME_FIELD(MinnowDirent, HostDirent, d_name);
}

// Times are compared to the nanosecond, so both structs must describe the same file with nothing
// changing it between the two calls. The checks are non-fatal: one run reports each differing
// field, labelled with what.
void expect_same(const struct minnow_stat &m, const struct stat &h, const std::string &what) {
  SCOPED_TRACE(what);
  EXPECT_EQ(m.st_dev, h.st_dev);
  EXPECT_EQ(m.st_ino, h.st_ino);
  EXPECT_EQ(m.st_nlink, h.st_nlink);
  EXPECT_EQ(m.st_mode, h.st_mode);
  EXPECT_EQ(m.st_uid, h.st_uid);
  EXPECT_EQ(m.st_gid, h.st_gid);
  EXPECT_EQ(m.st_rdev, h.st_rdev);
  EXPECT_EQ(m.st_size, h.st_size);
  EXPECT_EQ(m.st_blksize, h.st_blksize);
  EXPECT_EQ(m.st_blocks, h.st_blocks);
  EXPECT_EQ(m.st_atim.tv_sec, h.st_atim.tv_sec);
  EXPECT_EQ(m.st_atim.tv_nsec, h.st_atim.tv_nsec);
  EXPECT_EQ(m.st_mtim.tv_sec, h.st_mtim.tv_sec);
  EXPECT_EQ(m.st_mtim.tv_nsec, h.st_mtim.tv_nsec);
  EXPECT_EQ(m.st_ctim.tv_sec, h.st_ctim.tv_sec);
  EXPECT_EQ(m.st_ctim.tv_nsec, h.st_ctim.tv_nsec);
}

// A file of each kind: regular, folder, symbolic link (to the regular file
// and dangling), character device, fifo.
struct Files {
  std::filesystem::path dir = scratch::fresh_folder("stat");
  Files() {
    std::filesystem::create_directories(dir / "folder");
    // The temporary stream closes at the end of this statement, so the 15 bytes are written before
    // any test asks for the size.
    std::ofstream(dir / "file") << "minnow's status";
    // Link targets resolve from the link's own folder, not the working directory. A link's own
    // st_size is its target's length: 4 here, 7 for the dangling one.
    std::filesystem::create_symlink("file", dir / "link");
    std::filesystem::create_symlink("missing", dir / "dangling");
    mkfifo((dir / "fifo").c_str(), 0640);
  }
  std::vector<std::string> paths() const {
    std::vector<std::string> p;
    for (const char *name : {"file", "folder", "link", "dangling", "fifo"}) p.push_back(dir / name);
    p.push_back("/dev/null");
    p.push_back(dir.string());
    return p;
  }
};

TEST(Stat, EveryFieldOfStatAndLstatIsGlibcsForFilesOfEachKind) {
  const Files files;
  for (const std::string &path : files.paths()) {
    struct minnow_stat m = {};
    struct stat h = {};
    mine_errno() = 0;
    const int mine = minnow_stat(path.c_str(), &m), theirs = stat(path.c_str(), &h);
    EXPECT_EQ(mine, theirs) << path;
    // The structs are compared only on success and errno only on failure, as neither means
    // anything in the other case.
    if (mine == 0) {
      expect_same(m, h, "stat " + path);
    } else {
      EXPECT_EQ(mine_errno(), errno) << path;  // the dangling link
    }
    // Cleared so that a field lstat failed to fill shows as zero instead of keeping stat's value.
    m = {};
    h = {};
    ASSERT_EQ(minnow_lstat(path.c_str(), &m), 0) << path;
    ASSERT_EQ(lstat(path.c_str(), &h), 0) << path;
    expect_same(m, h, "lstat " + path);
    // Only m is reset: h still holds lstat's answer, which fstatat must match when told not to
    // follow links.
    m = {};
    ASSERT_EQ(minnow_fstatat(AT_FDCWD, path.c_str(), &m, AT_SYMLINK_NOFOLLOW), 0) << path;
    expect_same(m, h, "fstatat " + path);
  }
}

TEST(Stat, FstatOnADescriptorOfEachKindIsGlibcs) {
  const Files files;
  for (const std::string &path : files.paths()) {
    // O_PATH also keeps the fifo from blocking until a writer appears, and lets O_NOFOLLOW yield a
    // descriptor for a link, even a dangling one, where a plain open would fail.
    const int fd = open(path.c_str(), O_PATH | O_NOFOLLOW);  // links: the link itself
    ASSERT_GE(fd, 0) << path;
    struct minnow_stat m = {};
    struct stat h = {};
    EXPECT_EQ(minnow_fstat(fd, &m), 0) << path;
    EXPECT_EQ(fstat(fd, &h), 0) << path;
    expect_same(m, h, "fstat " + path);
    close(fd);
  }
}

TEST(Stat, FstatatRelativeToAFolderAndFailuresSetErrnoAsGlibcs) {
  const Files files;
  const int dirfd = open(files.dir.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(dirfd, 0);
  struct minnow_stat m = {};
  struct stat h = {};
  ASSERT_EQ(minnow_fstatat(dirfd, "link", &m, 0), 0);
  ASSERT_EQ(fstatat(dirfd, "link", &h, 0), 0);
  expect_same(m, h, "fstatat following link");
  // Agreement alone would also hold if neither call had followed the link; a regular file's mode
  // shows that both did.
  EXPECT_TRUE(S_ISREG(m.st_mode));
  struct Failure {
    int dir;
    const char *path;
    int flags;
  };
  // The rows fail for different reasons: a missing name or target gives ENOENT, a file used as a
  // folder ENOTDIR, and a relative path on descriptor -1 EBADF. An empty path is ENOENT unless a
  // flag allows it.
  const Failure failures[] = {{dirfd, "missing", 0},   {dirfd, "file/x", 0},
                              {-1, "file", 0},         {dirfd, "dangling", 0},
                              {dirfd, "file", 0x8000}, {dirfd, "", 0}};
  for (const Failure &f : failures) {
    // Both are cleared for each row, so an error left by the previous one cannot pass for this
    // one's.
    mine_errno() = 0;
    errno = 0;
    EXPECT_EQ(minnow_fstatat(f.dir, f.path, &m, f.flags), -1) << f.path;
    EXPECT_EQ(fstatat(f.dir, f.path, &h, f.flags), -1) << f.path;
    EXPECT_EQ(mine_errno(), errno) << f.path;
  }
  mine_errno() = 0;
  EXPECT_EQ(minnow_fstat(-1, &m), -1);
  EXPECT_EQ(mine_errno(), EBADF);
  mine_errno() = 0;
  EXPECT_EQ(minnow_stat("", &m), -1);
  EXPECT_EQ(mine_errno(), ENOENT);
  close(dirfd);
}

}  // namespace
