// Bytes that sit right against an unmapped page, so a routine that reads or
// writes one byte too far (or too early) crashes instead of passing by luck.
#pragma once

#include <cstddef>
#include <string>

class Guarded {
 public:
  enum Edge { before_end_guard, after_start_guard };

  // A copy of bytes placed so that its last byte is followed by an unmapped
  // page (or its first byte preceded by one).
  explicit Guarded(const std::string &bytes, Edge edge = before_end_guard);
  // A NUL-terminated copy of text whose terminator is the last mapped byte.
  static Guarded string(const std::string &text) { return Guarded(text + '\0'); }

  Guarded(const Guarded &) = delete;
  Guarded &operator=(const Guarded &) = delete;
  Guarded(Guarded &&other) noexcept;
  ~Guarded();

  char *data() const { return data_; }
  size_t size() const { return size_; }
  std::string bytes() const { return std::string(data_, size_); }

 private:
  char *map_ = nullptr;
  size_t map_size_ = 0;
  char *data_ = nullptr;
  size_t size_ = 0;
};
