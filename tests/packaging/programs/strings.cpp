// SPDX-License-Identifier: MIT
// std::string on minnow: short and long strings, growth, find, substr,
// compare, insert and erase, strings as std::map keys.
#include <map>
#include <string>

#include <stdio.h>

// Runs string operations one after another, printing the results, and ends with a status computed
// from argc, which is 41 when no argument is given.
int main(int argc, char **) {
  std::string text = "short";
  printf("%s %d\n", text.c_str(), static_cast<int>(text.size()));
  // Each round adds 11 characters, so the length goes from 5 to 60.
  for (int i = 0; i < 5; i++) text += " and longer";
  printf("%s %d\n", text.c_str(), static_cast<int>(text.size()));
  printf("find %d, rfind %d, missing %d\n", static_cast<int>(text.find("and")),
         static_cast<int>(text.rfind("longer")), text.find('z') == std::string::npos);
  std::string part = text.substr(6, 10);
  part.insert(0, "[");
  part.append("]");
  // "[and longer]" loses the three characters from index 2 and becomes "[alonger]".
  part.erase(2, 3);
  printf("%s\n", part.c_str());
  std::string built;
  built.reserve(3);
  for (char c = 'a'; c <= 'z'; c++) built.push_back(c);
  printf("%s %d\n", built.c_str(), built.compare("abc") > 0);
  std::map<std::string, int> ages = {{"carol", 31}, {"alice", 29}, {"bob", 35}};
  ages["dave"] = 40;
  ages.erase("bob");
  // The map iterates in key order: alice, carol, dave.
  for (const auto &entry : ages) printf("%s %d\n", entry.first.c_str(), entry.second);
  return 40 + argc;
}
