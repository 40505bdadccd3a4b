/* SPDX-License-Identifier: MIT */
// Bytes that sit right against an unmapped page, so a routine that reads or
// writes one byte too far (or too early) crashes instead of passing by luck.
#pragma once

#include <cstddef>
#include <string>

enum class Edge { before_end_guard, after_start_guard };

// A writable area between two unmapped pages. place() copies bytes so that
// they end right before the upper guard page (or start right after the lower
// one). A failed mapping ends the process with a message: a test must never
// run without its guards.
class GuardedArea {
 public:
  explicit GuardedArea(size_t capacity);
  GuardedArea(const GuardedArea &) = delete;
  GuardedArea &operator=(const GuardedArea &) = delete;
  GuardedArea(GuardedArea &&other) noexcept;
  ~GuardedArea();

  char *place(const std::string &bytes, Edge edge = Edge::before_end_guard);
  char *place(const std::string &bytes, bool at_end) {
    return place(bytes, at_end ? Edge::before_end_guard : Edge::after_start_guard);
  }
  size_t capacity() const { return capacity_; }

 private:
  char *map_ = nullptr;
  size_t map_size_ = 0;
  char *low_ = nullptr;  // the first byte after the lower guard
  size_t capacity_ = 0;  // bytes up to the upper guard
};

// A copy of bytes with one edge against an unmapped page.
class Guarded {
 public:
  using Edge = ::Edge;
  static constexpr Edge before_end_guard = Edge::before_end_guard;
  static constexpr Edge after_start_guard = Edge::after_start_guard;

  explicit Guarded(const std::string &bytes, Edge edge = before_end_guard);
  // A NUL-terminated copy of text whose terminator is the last mapped byte.
  static Guarded string(const std::string &text) { return Guarded(text + '\0'); }

  char *data() const { return data_; }
  size_t size() const { return size_; }
  std::string bytes() const { return std::string(data_, size_); }

 private:
  GuardedArea area_;
  char *data_ = nullptr;
  size_t size_ = 0;
};
