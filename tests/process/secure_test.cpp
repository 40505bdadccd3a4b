// SPDX-License-Identifier: MIT
// Secure mode through the real kernel: secure.c, built on minnow and on
// glibc, copied into a folder of its own, made set-user-ID root (or
// set-group-ID root) and run as nobody, so that the kernel starts it with
// AT_SECURE. Each case is one line of the table: how the program is
// installed and run, what it is asked, and lines its report must hold; the
// report must also be glibc's, byte for byte. The same program installed
// without the bits shows that an ordinary program is left alone. Needs
// root and a file system that honours set-user-ID bits (else skipped).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <grp.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr uid_t nobody = 65534;

struct Ran {
  std::string report;  // what the program wrote on descriptor 9
  int status = -1;     // exit status, or -1
  int signal = 0;
};

// The installed copies and the files the cases name, in one folder.
class Installed {
 public:
  Installed() {
    char name[] = "/tmp/minnow-secure-XXXXXX";
    if (mkdtemp(name) == nullptr) return;
    folder = name;
    chmod(name, 0755);
    struct statvfs fs;
    if (geteuid() != 0 || statvfs(name, &fs) != 0 || (fs.f_flag & ST_NOSUID) != 0) return;
    for (const char *build : {"secure", "secure_glibc", "secure_core", "secure_core_glibc"})
      for (const auto &[suffix, mode] : {std::pair<const char *, mode_t>{"", 0755}, {"_setuid", 04755},
                                         {"_setgid", 02755}}) {
        const std::string to = folder + "/" + build + suffix;
        const std::string command = std::string("cp ") + PROGRAM_DIR + "/" + build + " " + to;
        if (std::system(command.c_str()) != 0 || chown(to.c_str(), 0, 0) != 0 || chmod(to.c_str(), mode) != 0)
          return;
      }
    // A file only root may write, one anyone may, a zone file of the
    // user's own and a FIFO.
    close(open((folder + "/secret").c_str(), O_CREAT | O_WRONLY, 0600));
    close(open((folder + "/public").c_str(), O_CREAT | O_WRONLY, 0666));
    chmod((folder + "/public").c_str(), 0666);
    {
      std::ofstream zone(folder + "/zone", std::ios::binary);
      std::ifstream tokyo("/usr/share/zoneinfo/Asia/Tokyo", std::ios::binary);
      zone << tokyo.rdbuf();
    }
    chown((folder + "/zone").c_str(), nobody, nobody);
    mkfifo((folder + "/fifo").c_str(), 0666);
    ready = true;
  }
  ~Installed() {
    if (!folder.empty()) std::system(("rm -rf '" + folder + "'").c_str());
  }

  // Runs the copy name (e.g. "secure_setuid") with args and exactly env,
  // as nobody or as root, with the standard descriptors in closed closed
  // and the others on /dev/null; with fake_null, /dev/null is a plain file
  // in a mount namespace of the child's (false when that cannot be had).
  bool run(const std::string &name, const std::vector<std::string> &args, const std::vector<std::string> &env,
           bool as_nobody, const std::vector<int> &closed, bool fake_null, Ran &ran) const {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return false;
    const std::string path = folder + "/" + name;
    const pid_t child = fork();
    if (child == 0) {
      if (fake_null) {
        const std::string plain = folder + "/public";
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount(plain.c_str(), "/dev/null", nullptr, MS_BIND, nullptr) != 0)
          _exit(125);
      }
      const int null_in = open("/dev/full", O_RDONLY), null_out = open("/dev/full", O_WRONLY);
      dup2(null_in, 0);
      dup2(null_out, 1);
      dup2(null_out, 2);
      for (int fd : closed) close(fd);
      dup2(ends[1], 9);
      for (int fd = 3; fd < 1024; fd++)  // what the test itself was given (ctest's) stays out
        if (fd != 9) close(fd);
      if (as_nobody && (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)) _exit(126);
      std::vector<char *> argv = {const_cast<char *>(path.c_str())};
      for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
      argv.push_back(nullptr);
      std::vector<char *> envp;
      for (const std::string &e : env) envp.push_back(const_cast<char *>(e.c_str()));
      envp.push_back(nullptr);
      execve(path.c_str(), argv.data(), envp.data());
      _exit(127);
    }
    close(ends[1]);
    char buffer[4096];
    for (;;) {
      pollfd p = {ends[0], POLLIN, 0};
      if (poll(&p, 1, 20000) <= 0) {  // a program that hangs (on a FIFO) is killed
        kill(child, SIGKILL);
        ran.report += "(timed out)";
        break;
      }
      const ssize_t got = read(ends[0], buffer, sizeof buffer);
      if (got <= 0) break;
      ran.report.append(buffer, static_cast<size_t>(got));
    }
    close(ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 125) return false;
    ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    ran.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return true;
  }

  std::string folder;
  bool ready = false;
};

// The environment of the environment cases: every variable glibc drops
// for a secure program, and some it keeps.
const std::vector<std::string> environment = {
    "HOME=/home/user", "LD_PRELOAD=/tmp/evil.so", "LD_LIBRARY_PATH=/tmp", "LD_AUDIT=x", "LD_DEBUG=x",
    "LD_DEBUG_OUTPUT=/tmp/out", "LD_DYNAMIC_WEAK=1", "LD_HWCAP_MASK=0", "LD_ORIGIN_PATH=/tmp",
    "LD_PROFILE=x", "LD_SHOW_AUXV=1", "LD_BIND_NOW=1", "LD_USE_LOAD_BIAS=1", "LD_OWN=kept",
    "GCONV_PATH=/tmp", "GETCONF_DIR=/tmp", "HOSTALIASES=/tmp/h", "LOCALDOMAIN=x", "LOCPATH=/tmp",
    "MALLOC_TRACE=/tmp/m", "MALLOC_CHECK_=3", "MALLOC_ARENA_MAX=1", "NIS_PATH=/tmp", "NLSPATH=/tmp/%N",
    "RESOLV_HOST_CONF=/tmp/r", "RES_OPTIONS=debug", "TMPDIR=/tmp/mine", "TZDIR=/tmp/zones", "TZ=UTC0",
    "PATH=/bin:/usr/bin", "LANG=C", "TMPDIR=/tmp/again"};

struct Case {
  const char *what;
  const char *copy;  // which installed copy: "" plain, "_setuid", "_setgid"
  bool as_nobody;
  std::vector<int> closed;
  std::vector<std::string> args;  // F stands for the folder
  std::vector<std::string> lines;  // each must be a line of minnow's report
};

const Case cases[] = {
    {"setuid, stdout closed: it is /dev/null, read only, and the root-only file gets nothing", "_setuid",
     true, {1}, {"descriptors", "F/secret"},
     {"fd 1: read only, no follow, character device 1,3", "first open: 3", "the file grew by 0 bytes"}},
    {"setuid, all three closed: stdin is /dev/full, write only", "_setuid", true, {0, 1, 2},
     {"descriptors", "F/secret"},
     {"fd 0: write only, no follow, character device 1,7", "fd 1: read only, no follow, character device 1,3",
      "fd 2: read only, no follow, character device 1,3", "first open: 3"}},
    {"setgid, stdout and stderr closed", "_setgid", true, {1, 2}, {"descriptors", "F/public"},
     {"fd 0: read only, character device 1,7", "fd 1: read only, no follow, character device 1,3",
      "first open: 3", "the file grew by 0 bytes"}},
    {"setuid run by root is not secure: stdout closed stays closed", "_setuid", false, {1},
     {"descriptors", "F/secret"}, {"fd 1: closed", "first open: 1"}},
    {"an ordinary program run by nobody: stdout closed stays closed, its text lands in the file", "", true,
     {1}, {"descriptors", "F/public"}, {"fd 1: closed", "first open: 1", "the file grew by 22 bytes"}},
    {"setuid: the unsafe variables are dropped, secure_getenv finds nothing", "_setuid", true, {},
     {"environment"},
     {"env HOME=/home/user", "env LD_BIND_NOW=1", "env LD_OWN=kept", "env MALLOC_ARENA_MAX=1", "env TZ=UTC0",
      "env LANG=C", "main's envp is environ: 1", "secure_getenv(\"HOME\"): null"}},
    {"an ordinary program keeps its whole environment", "", true, {}, {"environment"},
     {"env LD_PRELOAD=/tmp/evil.so", "env TMPDIR=/tmp/mine", "env TMPDIR=/tmp/again", "env TZDIR=/tmp/zones",
      "secure_getenv(\"HOME\"): /home/user"}},
    {"setuid: TZ names no file of the user's, nor a FIFO, nor one reached by ../", "_setuid", true, {},
     {"zones", "F/zone", ":F/zone", "F/fifo", ":F/fifo", "/usr/share/zoneinfo/../../../F/zone",
      "../../../F/zone", "/usr/share/zoneinfo/Asia/Tokyo", "UTC0", "Asia/Tokyo", "UTC0",
      "Asia/../Asia/Tokyo", "/etc/localtime", "EST5EDT,M3.2.0,M11.1.0"},
     {"TZ=F/zone: tzname |,  0", "TZ=:F/fifo: tzname |,  0", "TZ=../../../F/zone: tzname |,  0",
      "TZ=EST5EDT,M3.2.0,M11.1.0: tzname EST|EDT, EST -18000"}},
    // (glibc's tzname follows the zone's last localtime until TZ changes:
    // each file is followed by another zone.)
    {"an ordinary program reads the user's zone file", "", true, {}, {"zones", "F/zone", "UTC0", ":F/zone"},
     {"TZ=F/zone: tzname JST|JDT, JST 32400", "TZ=:F/zone: tzname JST|JDT, JST 32400"}},
};

std::string fill(std::string text, const std::string &folder) {
  for (size_t at = 0; (at = text.find("F/", at)) != std::string::npos; at += 2)
    if (at == 0 || std::string(":=/ ").find(text[at - 1]) != std::string::npos) {
      text.replace(at, 1, folder);
      at += folder.size() - 1;
    }
  return text;
}

bool has_line(const std::string &report, const std::string &line) {
  return ("\n" + report).find("\n" + line + "\n") != std::string::npos;
}

TEST(SecureMode, EachCaseOfTheTableAsGlibcSetUserIdAndSetGroupIdProgramsAndOrdinaryOnes) {
  Installed installed;
  if (!installed.ready) GTEST_SKIP() << "needs root and a file system that honours set-user-ID bits";
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> args;
    for (const std::string &a : c.args) args.push_back(fill(a, installed.folder));
    const std::vector<std::string> &env = c.args[0] == "environment" ? environment
                                                                     : std::vector<std::string>{"HOME=/home/user"};
    Ran mine, host;
    ASSERT_TRUE(installed.run(std::string("secure") + c.copy, args, env, c.as_nobody, c.closed, false, mine));
    ASSERT_TRUE(installed.run(std::string("secure_glibc") + c.copy, args, env, c.as_nobody, c.closed, false,
                              host));
    EXPECT_EQ(mine.status, 0);
    for (const std::string &line : c.lines)
      EXPECT_TRUE(has_line(mine.report, fill(line, installed.folder))) << line << "\nin:\n" << mine.report;
    EXPECT_EQ(mine.report, host.report);
    EXPECT_EQ(mine.status, host.status);
  }
}

// The exact core's open (minnow.o's) in a set-user-ID program run with
// stdout closed: fcntl.h links the check of the standard descriptors, so
// its first open gets 3 and the core's printf reaches /dev/null, not the
// root-only file.
TEST(SecureMode, TheExactCoresOpenLeavesTheStandardDescriptorsToTheCheckAsGlibc) {
  Installed installed;
  if (!installed.ready) GTEST_SKIP() << "needs root and a file system that honours set-user-ID bits";
  const std::string secret = installed.folder + "/secret";
  for (const char *build : {"secure_core_setuid", "secure_core_glibc_setuid"}) {
    SCOPED_TRACE(build);
    struct stat before, after;
    ASSERT_EQ(stat(secret.c_str(), &before), 0);
    Ran ran;
    ASSERT_TRUE(installed.run(build, {secret}, {"HOME=/home/user"}, true, {1}, false, ran));
    ASSERT_EQ(stat(secret.c_str(), &after), 0);
    EXPECT_EQ(ran.report, "first open: 3\n");
    EXPECT_EQ(ran.status, 0);
    EXPECT_EQ(after.st_size, before.st_size);
  }
}

// glibc 2.36 keeps GLIBC_TUNABLES for a secure program, less the tunables
// it erases there; minnow, which reads no tunable, drops it whole, as glibc
// 2.39 and later do.
TEST(SecureMode, GlibcTunablesIsDroppedWhole) {
  Installed installed;
  if (!installed.ready) GTEST_SKIP() << "needs root and a file system that honours set-user-ID bits";
  Ran mine;
  ASSERT_TRUE(installed.run("secure_setuid", {"environment"},
                            {"GLIBC_TUNABLES=glibc.malloc.check=3:glibc.malloc.mmap_threshold=4096", "HOME=/h"},
                            true, {}, false, mine));
  EXPECT_EQ(mine.report, "env HOME=/h\nmain's envp is environ: 1\nsecure_getenv(\"HOME\"): null\n");
}

// When /dev/null is not the device, a secure program with a closed
// descriptor stops before main, of SIGSEGV (a hlt), as glibc's does.
TEST(SecureMode, WithoutTheRealDevNullASecureProgramStopsBeforeMainAsGlibc) {
  Installed installed;
  if (!installed.ready) GTEST_SKIP() << "needs root and a file system that honours set-user-ID bits";
  Ran mine, host;
  if (!installed.run("secure_setuid", {"descriptors", installed.folder + "/secret"}, {}, true, {1}, true, mine))
    GTEST_SKIP() << "no mount namespace here";
  ASSERT_TRUE(
      installed.run("secure_glibc_setuid", {"descriptors", installed.folder + "/secret"}, {}, true, {1}, true, host));
  EXPECT_EQ(mine.signal, SIGSEGV);
  EXPECT_EQ(mine.report, "");
  EXPECT_EQ(host.signal, SIGSEGV);
  EXPECT_EQ(host.report, "");
}

}  // namespace
