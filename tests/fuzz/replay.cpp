// SPDX-License-Identifier: MIT
// Runs a fuzz target without libFuzzer: every input of its checked-in corpus,
// then a fixed number of inputs generated from a fixed seed (corpus inputs
// with random bytes changed, inserted or removed, and random bytes rich in
// '%' and directive letters). Deterministic, so any build can run the
// model's checks; a mismatch aborts inside the target.
// usage: replay CORPUS_DIR COUNT SEED
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);
extern "C" [[gnu::weak]] int LLVMFuzzerInitialize(int *argc, char ***argv);

namespace {

std::vector<std::string> read_corpus(const char *dir) {
  std::vector<std::filesystem::path> paths;
  for (const auto &entry : std::filesystem::directory_iterator(dir))
    if (entry.is_regular_file()) paths.push_back(entry.path());
  std::sort(paths.begin(), paths.end());
  std::vector<std::string> inputs;
  for (const auto &p : paths) {
    std::ifstream in(p, std::ios::binary);
    inputs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return inputs;
}

// Bytes that make formats and strings interesting: directives, their
// letters, terminators, digits, UTF-8 and high bytes.
constexpr char interesting[] = "%%%%%dilxcsu-0123456789 \n\0\xe5\x8a\xa8\xff";

std::string generate(std::mt19937_64 &random, const std::vector<std::string> &corpus) {
  auto below = [&](size_t n) { return static_cast<size_t>(random() % n); };
  auto byte = [&]() {
    return below(2) ? interesting[below(sizeof interesting - 1)] : static_cast<char>(random());
  };
  std::string s;
  if (!corpus.empty() && below(2)) {
    s = corpus[below(corpus.size())];
    for (size_t edits = 1 + below(8); edits > 0; edits--) {
      const size_t at = s.empty() ? 0 : below(s.size() + 1);
      switch (below(3)) {
        case 0: if (at < s.size()) s[at] = byte(); break;
        case 1: s.insert(at, 1, byte()); break;
        default: if (at < s.size()) s.erase(at, 1); break;
      }
    }
  } else {
    for (size_t n = below(200); n > 0; n--) s += byte();
  }
  return s;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s CORPUS_DIR COUNT SEED\n", argv[0]);
    return 2;
  }
  if (LLVMFuzzerInitialize != nullptr) LLVMFuzzerInitialize(&argc, &argv);
  const std::vector<std::string> corpus = read_corpus(argv[1]);
  const long count = std::atol(argv[2]);
  std::mt19937_64 random(std::strtoull(argv[3], nullptr, 10));
  for (const std::string &input : corpus)
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(input.data()), input.size());
  for (long i = 0; i < count; i++) {
    const std::string input = generate(random, corpus);
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(input.data()), input.size());
  }
  std::fprintf(stderr, "%zu corpus inputs and %ld generated inputs checked\n", corpus.size(), count);
  return 0;
}
