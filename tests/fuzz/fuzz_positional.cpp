// SPDX-License-Identifier: MIT
// vsnprintf with positional formats against glibc's: each input byte picks
// a part, so every input is a well-formed call. A format of up to six
// directives, some first in order and the others by number (%n$, *m$,
// .*m$), each a conversion of its argument's type (int, long, string,
// pointer, double or long double) with random flags, width and precision,
// a number now and then that no directive names (an int, which glibc reads
// as one), %m, %% and unknown letters, and text between. The arguments are
// laid out as the x86-64 calling convention lays out a variadic call's
// (registers saved, from a random start as named arguments leave them,
// then the stack), and both libraries' vsnprintf read the one list. The
// format ends right before an unmapped page; output, terminator, result
// and errno must be glibc's.
#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "errno_marker.h"
#include "fuzz_reader.h"
#include "guard.h"
#include "minnow_renamed.h"

namespace {

enum Kind { int_arg, long_arg, string_arg, pointer_arg, double_arg, long_double_arg };

struct Argument {
  Kind kind;
  uint64_t word = 0;  // int, long, string, pointer
  double real = 0;
  long double extended = 0;
  bool small = false;  // an int made for a * width or precision: a few dozen at most
};

// The arguments, and the format as it grows.
struct Call {
  std::vector<Argument> args;
  std::string format;
  size_t in_order = 0;  // arguments taken in order so far (glibc's count for unnumbered ones)
  bool numbered = false;
};

const char *const strings[] = {"", "a", "Hello", "十进制", "%d$s", nullptr};

Argument make_argument(Reader &in, Kind kind) {
  Argument a;
  a.kind = kind;
  const uint64_t bits = in.bits(8);
  switch (kind) {
    case int_arg: a.word = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(bits >> (bits % 32)))); break;
    case long_arg: a.word = bits >> (in.byte() % 64); break;
    case string_arg: a.word = reinterpret_cast<uintptr_t>(strings[bits % 6]); break;
    case pointer_arg: a.word = bits >> (bits % 64); break;
    case double_arg: {
      const int64_t n = static_cast<int64_t>(bits);
      a.real = bits & 1 ? static_cast<double>(n >> (bits % 64)) / (1 + bits % 1000) : 0;
      if (bits & 2) std::memcpy(&a.real, &bits, sizeof a.real);
      break;
    }
    case long_double_arg: a.extended = static_cast<long double>(static_cast<int64_t>(bits) >> (bits % 64)) / 7; break;
  }
  return a;
}

// A number for a * width or precision: the next in order when the format
// has numbered nothing yet and that argument is a small int, else a small
// int by its number (one named before, or a new one).
std::string star(Reader &in, Call &c) {
  const uint8_t how = in.byte();
  if (!c.numbered && how % 3 == 0) {
    Argument a;
    a.kind = int_arg;
    a.small = true;
    a.word = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int8_t>(in.byte()) / 4));
    if (c.in_order == c.args.size()) {
      c.args.push_back(a);
      c.in_order++;
      return "*";
    }
  }
  c.numbered = true;
  for (size_t i = 0; i < c.args.size(); i++)
    if (c.args[i].small && how % 2 == 0) return "*" + std::to_string(i + 1) + "$";
  Argument a;
  a.kind = int_arg;
  a.small = true;
  a.word = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int8_t>(in.byte()) / 4));
  c.args.push_back(a);
  return "*" + std::to_string(c.args.size()) + "$";
}

// The conversion, length included, for an argument of kind.
std::string conversion(Reader &in, Kind kind) {
  const uint8_t b = in.byte();
  // q and L read an int in glibc's positional pass (its first pass reads a
  // long long), so they go with the int arguments.
  static const char *const int_lengths[] = {"", "hh", "h", "q", "L"};
  static const char *const long_lengths[] = {"l", "ll", "j", "z", "t"};
  switch (kind) {
    case int_arg: return std::string(int_lengths[b % 5]) + "diouxXc"[(b / 5) % 7];
    case long_arg: return std::string(long_lengths[b % 5]) + "diouxX"[(b / 5) % 6];
    case string_arg: return "s";
    case pointer_arg: return "p";
    case double_arg: return std::string(1, "fFeEgGaA"[b % 8]);
    case long_double_arg: return std::string(b & 8 ? "L" : "ll") + "fFeEgGaA"[b % 8];
  }
  return "d";
}

void add_directive(Reader &in, Call &c) {
  const uint8_t what = in.byte();
  if (what % 11 == 0) {  // no argument: %%, %m, an unknown letter
    static const char *const others[] = {"%%", "%m", "%-12m", "%#m", "%.3m", "%y", "%5.2y", "%-'#y"};
    c.format += others[(what / 11) % 8];
    return;
  }
  if (what % 11 == 1) {  // a number no directive names: an int
    c.args.push_back(make_argument(in, int_arg));
    return;
  }
  std::string d = "%";
  const size_t index_slot = d.size();
  const uint8_t flags = in.byte();
  for (int i = 0; i < 5; i++)
    if (flags & (1u << i)) d += "-+ #0"[i];
  const uint8_t width = in.byte();
  std::string width_text, precision_text;
  if (width % 3 == 1) width_text = std::to_string(width / 12);
  const uint8_t precision = in.byte();
  if (precision % 3 == 1) precision_text = "." + std::to_string(precision / 12);
  // Stars first (they come before the value in order), then the value.
  if (width % 3 == 2) width_text = star(in, c);
  if (precision % 3 == 2) precision_text = "." + star(in, c);
  d += width_text + precision_text;
  const uint8_t target = in.byte();
  size_t index;
  if (!c.numbered && target % 4 == 0) {  // the next in order
    index = c.in_order++;
    if (index >= c.args.size()) c.args.push_back(make_argument(in, static_cast<Kind>(in.byte() % 6)));
  } else if (target % 4 == 1 && !c.args.empty()) {  // one named before
    c.numbered = true;
    index = (target / 4) % c.args.size();
    if (c.args[index].small) index = c.args.size() - 1;
    if (c.args[index].small) return;
    d.insert(index_slot, std::to_string(index + 1) + "$");
  } else {  // a new one
    c.numbered = true;
    c.args.push_back(make_argument(in, static_cast<Kind>(in.byte() % 6)));
    index = c.args.size() - 1;
    d.insert(index_slot, std::to_string(index + 1) + "$");
  }
  d += conversion(in, c.args[index].kind);
  c.format += d;
}

// A va_list over the arguments as a variadic call passes them: the general
// registers from gp (the named arguments' share), the vector registers from
// fp, then the stack, a long double aligned to 16.
struct List {
  alignas(16) unsigned char save[176] = {};
  alignas(16) unsigned char stack[512] = {};
  struct {
    unsigned gp_offset, fp_offset;
    void *overflow_arg_area, *reg_save_area;
  } tag;

  List(const std::vector<Argument> &args, unsigned gp, unsigned fp) {
    tag = {gp, fp, stack, save};
    size_t top = 0;
    for (const Argument &a : args) {
      if (a.kind == long_double_arg) {
        top = (top + 15) & ~size_t{15};
        std::memcpy(stack + top, &a.extended, 10);
        top += 16;
      } else if (a.kind == double_arg) {
        if (fp < 176) {
          std::memcpy(save + fp, &a.real, 8);
          fp += 16;
        } else {
          std::memcpy(stack + top, &a.real, 8);
          top += 8;
        }
      } else if (gp < 48) {
        std::memcpy(save + gp, &a.word, 8);
        gp += 8;
      } else {
        std::memcpy(stack + top, &a.word, 8);
        top += 8;
      }
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static GuardedArea format_area(1 << 12), output_area(1 << 14);
  static char host[1 << 14];
  Reader in{data, size};
  Call c;
  for (int n = 1 + in.byte() % 6; n > 0; n--) {
    add_directive(in, c);
    if (in.byte() % 3 == 0) c.format += "|";
  }
  if (c.args.size() > 24) return 0;  // room for them all on the stack
  const unsigned gp = 8 * (in.byte() % 7), fp = 48 + 16 * (in.byte() % 9);
  static const int errors[] = {0, ENOENT, 9999};
  const int error = errors[in.byte() % 3];
  const char *f = format_area.place(c.format + '\0');
  List list(c.args, gp, fp);
  auto run = [&](auto vsnprintf_of, char *dest, size_t room) {
    auto tag = list.tag;  // each call uses up its own copy
    return vsnprintf_of(dest, room, f, reinterpret_cast<std::decay_t<va_list>>(&tag));
  };
  int mine_errno, host_errno;
  errno = error;
  const int h = host_side(host_errno, [&] {
    errno = error;
    return run(vsnprintf, host, sizeof host);
  });
  if (h >= static_cast<int>(sizeof host)) return 0;  // longer than the buffer: not compared
  const size_t room = in.byte() % 4 == 0 ? in.byte() % (h < 0 ? 2 : h + 2) : (h < 0 ? 64 : h + 1);
  char *dest = output_area.place(std::string(room, '#'));
  const int m = minnow_side(mine_errno, [&] {
    minnow_errno() = error;
    return run(minnow_vsnprintf, room ? dest : nullptr, room);
  });
  const size_t shown = h < 0 ? std::strlen(host) : static_cast<size_t>(h);
  const size_t stored = room == 0 ? 0 : (room - 1 < shown ? room - 1 : shown);
  if (m != h || std::memcmp(dest, host, stored) != 0 || (room != 0 && dest[stored] != 0) ||
      mine_errno != host_errno) {
    std::fprintf(stderr,
                 "vsnprintf differs from glibc on \"%s\" (%zu arguments, room %zu): minnow %d \"%.*s\" "
                 "errno %d, glibc %d \"%s\" errno %d\n",
                 c.format.c_str(), c.args.size(), room, m, static_cast<int>(stored), dest, mine_errno, h,
                 host, host_errno);
    std::abort();
  }
  return 0;
}
