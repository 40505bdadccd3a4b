// SPDX-License-Identifier: MIT
// Calendar time through the real kernel: times.c built on minnow and on
// glibc, run with the same TZ (unset, a zone file, a POSIX TZ string),
// must print the same bytes. On minnow the zone comes from the environment
// the start-up code records, and the zone files are read into minnow's heap.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "trace.h"

namespace {

// Standard output of the program run with an environment holding only tz
// (none when null); it must exit 0.
std::string output(const std::string &name, const char *tz) {
  trace::Options options;
  if (tz != nullptr) options.env = {std::string("TZ=") + tz};
  options.only_env = true;
  const trace::Run run = trace::run(trace::program(name), options);
  EXPECT_EQ(run.exit_code, 0) << name << " signal " << run.signal;
  return run.out;
}

TEST(Times, LocalTimeStrftimeMktimeAndSleepingMatchGlibcInEachZone) {
  const bool zoneinfo = access("/usr/share/zoneinfo/America/New_York", R_OK) == 0;
  const char *const zones[] = {nullptr, "", "EST5EDT,M3.2.0,M11.1.0", "<+0530>-5:30",
                               "America/New_York", ":Europe/London", "Australia/Lord_Howe",
                               "Asia/Kolkata", "UTC"};
  for (const char *zone : zones) {
    if (zone != nullptr && !zoneinfo && std::string(zone).find('/') != std::string::npos) continue;
    const std::string mine = output("times", zone);
    const std::string host = output("times_glibc", zone);
    EXPECT_EQ(mine, host) << "TZ=" << (zone != nullptr ? zone : "(unset)");
    EXPECT_NE(mine.find("nanosleep long enough\nusleep long enough\nclocks agree\n"), std::string::npos);
  }
}

// Zones are given back: 50,000 different TZ values in turn, each used by
// localtime, leave resident memory flat (every zone used to stay loaded:
// 19 MiB), give glibc's offsets, and a name localtime gave early on stays
// valid. Growth is bounded generously: 1 MiB.
TEST(Times, FiftyThousandZonesInTurnKeepResidentMemoryFlatAndMatchGlibc) {
  const std::string mine = output("time_zones", nullptr);
  const std::string host = output("time_zones_glibc", nullptr);
  const auto results = [](const std::string &text) { return text.substr(0, text.find("resident")); };
  EXPECT_EQ(results(mine), results(host));
  EXPECT_NE(mine.find("the first name still reads the same\n"), std::string::npos) << mine;
  const size_t at = mine.find("resident memory grew by ");
  ASSERT_NE(at, std::string::npos) << mine;
  EXPECT_LT(std::stol(mine.substr(at + 24)), 1024) << mine << "glibc: " << host;
}

}  // namespace
