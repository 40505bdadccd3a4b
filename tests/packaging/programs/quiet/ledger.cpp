// SPDX-License-Identifier: MIT
// A ledger in C++ on the C library: entries in a std::vector, names in
// std::string, amounts formatted with snprintf into cleared buffers (with
// conditional formats), sorted with std::sort, and checked with ctype.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Entry {
  std::string name;
  long long cents;
};

std::string amount(long long cents, bool hex) {
  char buf[32];
  std::memset(buf, 0, sizeof buf);
  std::snprintf(buf, sizeof buf, hex ? "0x%llx" : "%lld", cents);
  return buf;
}

bool valid_name(const std::string &name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(c) || c == '_';
  });
}

}  // namespace

int main(int argc, char **argv) {
  const bool hex = argc > 1 && std::strcmp(argv[1], "--hex") == 0;
  std::vector<Entry> entries{{"rent", -120000}, {"salary", 350000}, {"coffee", -450}, {"bad name", 1}};
  entries.erase(std::remove_if(entries.begin(), entries.end(),
                               [](const Entry &e) { return !valid_name(e.name); }),
                entries.end());
  std::sort(entries.begin(), entries.end(),
            [](const Entry &a, const Entry &b) { return a.cents < b.cents; });
  long long total = 0;
  for (const Entry &e : entries) {
    char line[64];
    std::memset(line, 0, sizeof line);
    std::snprintf(line, sizeof line, "%-8s %12s", e.name.c_str(), amount(e.cents, hex).c_str());
    std::puts(line);
    total += e.cents;
  }
  char summary[48];
  std::snprintf(summary, sizeof summary, total < 0 ? "owing %lld.%02lld" : "saved %lld.%02lld",
                std::llabs(total) / 100, std::llabs(total) % 100);
  std::printf("%s over %zu entries\n", summary, entries.size());
  const char *upper = std::toupper(summary[0]) == 'S' ? "S" : "O";
  std::fprintf(stdout, "%s%s\n", upper, summary + 1);
  return EXIT_SUCCESS;
}
