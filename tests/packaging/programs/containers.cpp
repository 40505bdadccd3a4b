// SPDX-License-Identifier: MIT
// A realistic C++ program on the header-only parts of the C++ library: it
// splits a text into words (std::string_view, std::vector), counts and ranks
// them (std::map, std::optional), evaluates a small expression list
// (std::variant, std::function), owns shapes through std::unique_ptr, checks
// std::array::at, and churns a std::map through thousands of inserts and
// erases. The same source built against glibc and libstdc++ prints the same.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include <stdio.h>

namespace {

// Splits a text into words, counts and looks them up, then tests polymorphic ownership, a postfix
// evaluator, a checked array access and a long run of map edits, printing each result through
// stdio. The words are views into the text, not copies, so that text must stay alive for as long
// as the word list and the count map are in use. main runs the parts one after another, and they
// share no global state. The pseudo-random part starts from a fixed seed, so its operations are
// the same on every run.
void print(std::string_view text) {
  for (char c : text) putchar(c);
}

// The returned views point into the caller's buffer. Empty or all-space input gives an empty
// vector, and runs of spaces never yield empty words.
std::vector<std::string_view> split(std::string_view text) {
  std::vector<std::string_view> words;
  while (!text.empty()) {
    const size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    text.remove_prefix(start);
    const size_t end = text.find(' ');
    // When no space follows, end is npos and substr clamps it to the rest of the text, so the last
    // word needs no special case here. remove_prefix does not clamp, which is why the next line
    // picks the size itself.
    words.push_back(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end);
  }
  return words;
}

// Linear search for the first match. A repeated word gives its lowest index, and nullopt keeps
// "absent" apart from index 0.
std::optional<size_t> position_of(const std::vector<std::string_view> &words, std::string_view word) {
  for (size_t i = 0; i < words.size(); i++) {
    if (words[i] == word) return i;
  }
  return std::nullopt;
}

struct Shape {
  // The shapes are destroyed through std::unique_ptr<Shape>, so the destructor has to be virtual.
  virtual ~Shape() = default;
  virtual long area() const = 0;
  virtual std::string_view name() const = 0;
};

struct Rectangle : Shape {
  long width, height;
  Rectangle(long w, long h) : width(w), height(h) {}
  long area() const override { return width * height; }
  std::string_view name() const override { return "rectangle"; }
};

// Inherits area() and replaces only the name, so a side of 5 gives 5 * 5 = 25 under the name
// "square".
struct Square : Rectangle {
  explicit Square(long side) : Rectangle(side, side) {}
  std::string_view name() const override { return "square"; }
};

using Token = std::variant<long, char>;

// Evaluates postfix tokens with a stack: a number is pushed, an operator replaces the top two
// values with its result. The tokens must be well formed, with two values ready before each
// operator and at least one left at the end. An operator missing from the table makes at() throw.
long evaluate(const std::vector<Token> &tokens) {
  const std::map<char, std::function<long(long, long)>> operations = {
      {'+', [](long a, long b) { return a + b; }},
      {'-', [](long a, long b) { return a - b; }},
      {'*', std::multiplies<long>()},
  };
  std::vector<long> stack;
  for (const Token &token : tokens) {
    if (const long *number = std::get_if<long>(&token)) {
      stack.push_back(*number);
      continue;
    }
    // The right operand was pushed last, so it comes off first; the order matters for '-'. The
    // left operand's slot is then overwritten with the result.
    const long right = stack.back();
    stack.pop_back();
    stack.back() = operations.at(std::get<char>(token))(stack.back(), right);
  }
  return stack.back();
}

// Inserts and erases pseudo-random keys, checking the order after each round.
void churn() {
  std::map<int, int> tree;
  unsigned state = 12345;
  long checksum = 0;
  int out_of_order = 0;
  for (int round = 0; round < 20; round++) {
    for (int i = 0; i < 300; i++) {
      // Unsigned arithmetic wraps by definition, so the generator has no undefined overflow.
      state = state * 1103515245u + 12345u;
      // Keys lie in 0 to 999, so the 6000 steps hit the same keys again and again, and both
      // existing and absent keys get inserted and erased.
      const int key = static_cast<int>((state >> 8) % 1000);
      if (state & 0x10000) {
        // A new key starts at 0 before i is added; a key already present accumulates.
        tree[key] += i;
      } else {
        tree.erase(key);
      }
    }
    // Below every possible key, so the first comparison of a round cannot count as out of order.
    int previous = -1;
    for (const auto &[key, value] : tree) {
      if (key <= previous) out_of_order++;
      previous = key;
      checksum += key ^ value;
    }
    // The backward walk subtracts each key once. Had every value been 0, key ^ value would equal
    // key and the two walks would cancel out.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) checksum -= it->first;
  }
  const auto middle = tree.lower_bound(500);
  // lower_bound may return end(), which must not be dereferenced, so -1 stands for "no such key".
  printf("map churn: size %d, out of order %d, checksum %ld, first at or past 500: %d\n",
         static_cast<int>(tree.size()), out_of_order, checksum, middle == tree.end() ? -1 : middle->first);
}

}  // namespace

int main(int argc, char **) {
  const std::vector<std::string_view> words = split("  the quick brown fox jumps over the lazy dog and the end ");
  std::map<std::string_view, int> counts;
  // operator[] creates a missing count as 0 before the increment. The text has 12 words, of which
  // "the" appears three times, leaving 10 different ones.
  for (std::string_view word : words) counts[word]++;
  printf("%d words, %d different\n", static_cast<int>(words.size()), static_cast<int>(counts.size()));
  for (const auto &[word, count] : counts) {
    // A view is not null-terminated, so it cannot be handed to printf's %s.
    print(word);
    printf(" %d\n", count);
  }
  for (std::string_view wanted : {"fox", "cat"}) {
    const std::optional<size_t> at = position_of(words, wanted);
    print(wanted);
    printf(": %d\n", at.has_value() ? static_cast<int>(*at) : -1);
  }

  std::vector<std::unique_ptr<Shape>> shapes;
  shapes.push_back(std::make_unique<Rectangle>(3, 4));
  shapes.push_back(std::make_unique<Square>(5));
  for (const auto &shape : shapes) {
    print(shape->name());
    printf(" %ld\n", shape->area());
  }

  // Traced: 6 * 7 = 42, 42 - 2 = 40, 40 + 10 = 50.
  printf("evaluated %ld\n", evaluate({Token(6L), Token(7L), Token('*'), Token(2L), Token('-'), Token(10L), Token('+')}));

  const std::array<int, 4> primes{2, 3, 5, 7};
  printf("primes.at(3) %d\n", primes.at(3));
  churn();
  return 41 + argc;
}
