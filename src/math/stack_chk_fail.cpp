// SPDX-License-Identifier: MIT
// What musl's math members need from a C library beyond minnow.o.
//
// musl was compiled with the stack protector: its larger functions keep the
// canary from %fs:0x28 in their frame and call __stack_chk_fail when it has
// changed on return. minnow's start-up code points %fs at a thread control
// block, whose 0x28 slot holds a random canary, whenever the program has a
// TLS segment. This object holds a thread-local byte that
// __stack_chk_fail touches, so any program that links one of those
// functions links this object, gets a TLS segment and so a valid %fs.

namespace {
// The TLS segment's reason to exist; also records that the check fired.
thread_local unsigned char stack_smashed;

[[noreturn]] void die() {
  static const char message[] = "minnow: stack smashing detected\n";
  long result;
  asm volatile("syscall"
               : "=a"(result)
               : "a"(1L), "D"(2L), "S"(message), "d"(sizeof message - 1)
               : "rcx", "r11", "memory");
  (void)result;
  for (;;)
    asm volatile("syscall" : : "a"(231L), "D"(127L) : "rcx", "r11", "memory");
}
}  // namespace

extern "C" [[noreturn]] void __stack_chk_fail(void) {
  stack_smashed = 1;
  asm volatile("" : : "r"(&stack_smashed) : "memory");
  die();
}
