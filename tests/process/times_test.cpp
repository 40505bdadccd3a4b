// Calendar time through the real kernel: times.c built on minnow and on
// glibc, run with the same TZ (unset, a zone file, a POSIX TZ string),
// must print the same bytes. On minnow the zone comes from the environment
// the start-up code records, and the zone files are read into minnow's heap.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

// Standard output of path run with an environment holding only tz (none
// when null).
std::string output(const std::string &path, const char *tz) {
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) abort();
  const pid_t child = fork();
  if (child == 0) {
    dup2(out[1], 1);
    std::string assignment = tz != nullptr ? std::string("TZ=") + tz : "";
    char *argv[] = {const_cast<char *>(path.c_str()), nullptr};
    char *with[] = {assignment.data(), nullptr};
    char *without[] = {nullptr};
    execve(path.c_str(), argv, tz != nullptr ? with : without);
    _exit(127);
  }
  close(out[1]);
  std::string text;
  char buffer[4096];
  ssize_t got;
  while ((got = read(out[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(got));
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << path;
  return text;
}

TEST(Times, LocalTimeStrftimeMktimeAndSleepingMatchGlibcInEachZone) {
  const std::string dir = PROGRAM_DIR;
  const bool zoneinfo = access("/usr/share/zoneinfo/America/New_York", R_OK) == 0;
  const char *const zones[] = {nullptr, "", "EST5EDT,M3.2.0,M11.1.0", "<+0530>-5:30",
                               "America/New_York", ":Europe/London", "Australia/Lord_Howe",
                               "Asia/Kolkata", "UTC"};
  for (const char *zone : zones) {
    if (zone != nullptr && !zoneinfo && std::string(zone).find('/') != std::string::npos) continue;
    const std::string mine = output(dir + "/times", zone);
    const std::string host = output(dir + "/times_glibc", zone);
    EXPECT_EQ(mine, host) << "TZ=" << (zone != nullptr ? zone : "(unset)");
    EXPECT_NE(mine.find("nanosleep long enough\nusleep long enough\nclocks agree\n"), std::string::npos);
  }
}

}  // namespace
