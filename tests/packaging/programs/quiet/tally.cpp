// SPDX-License-Identifier: MIT
// A C++ tally of the words of a text, built on the calls every C library
// has: a small template container on malloc and realloc, string and memory
// functions, and printf and sprintf with literal and conditional formats.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

template <typename T>
class Buffer {
 public:
  Buffer() = default;
  Buffer(const Buffer &) = delete;
  Buffer &operator=(const Buffer &) = delete;
  ~Buffer() { free(items_); }
  bool push(const T &item) {
    if (size_ == capacity_) {
      const size_t grown = capacity_ ? capacity_ * 2 : 4;
      T *bigger = static_cast<T *>(realloc(items_, grown * sizeof(T)));
      if (!bigger) return false;
      items_ = bigger;
      capacity_ = grown;
    }
    memcpy(&items_[size_++], &item, sizeof item);
    return true;
  }
  T *begin() { return items_; }
  T *end() { return items_ + size_; }
  size_t size() const { return size_; }

 private:
  T *items_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

struct Word {
  char text[12];
  int count;
};

}  // namespace

int main(int argc, char **argv) {
  const char *text = argc > 1 ? argv[1] : "one fish two fish red fish blue fish";
  const bool hex = argc > 2;
  Buffer<Word> words;
  const size_t length = strlen(text);
  char *copy = static_cast<char *>(malloc(length + 1));
  if (!copy) return 1;
  strcpy(copy, text);
  for (char *start = copy; *start;) {
    char *space = strchr(start, ' ');
    if (space) *space = '\0';
    Word *found = nullptr;
    for (Word &w : words)
      if (strncmp(w.text, start, sizeof w.text - 1) == 0) found = &w;
    if (found) {
      found->count++;
    } else {
      Word w;
      memset(&w, 0, sizeof w);
      strncpy(w.text, start, sizeof w.text - 1);
      w.count = 1;
      if (!words.push(w)) return 1;
    }
    if (!space) break;
    start = space + 1;
  }
  free(copy);
  for (Word &w : words) {
    char line[32];
    memset(line, 0, sizeof line);
    sprintf(line, w.count > 1 ? "%s x%d" : "%s %d", w.text, w.count);
    printf(hex ? "[%x] %s\n" : "[%d] %s\n", static_cast<int>(strlen(w.text)), line);
  }
  printf("%d distinct words in %ld bytes\n", static_cast<int>(words.size()), static_cast<long>(length));
  return 0;
}
