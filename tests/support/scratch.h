/* SPDX-License-Identifier: MIT */
// Scratch folders for the tests that run programs on files: each run gets a
// fresh folder inside one folder of the test process's own, which is
// removed when the process ends.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace scratch {

inline const std::filesystem::path &root() {
  static const struct Root {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("minnow-scratch-" + std::to_string(getpid()));
    ~Root() { std::filesystem::remove_all(path); }
  } root;
  return root.path;
}

// root()/name, emptied (or made) for a new run.
inline std::string fresh_folder(const std::string &name) {
  const std::filesystem::path dir = root() / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

}  // namespace scratch
