/* SPDX-License-Identifier: MIT */
/* The C half of the start-up test program (lifecycle.cpp): .preinit_array,
 * constructor and destructor attributes (.init_array, .fini_array), and C's
 * thread-local variables: initialised, zeroed and over-aligned. The thread
 * control block's two words are checked too: %fs:0 holds the thread pointer,
 * just above the variables, and %fs:0x28 a canary with a zero low byte. */
#include <stdio.h>

_Thread_local int c_initialised = 7;
_Thread_local long c_zeroed;
_Alignas(64) _Thread_local char c_aligned[4] = "c64";

static void preinit(void) { puts("preinit: C"); }
__attribute__((section(".preinit_array"), used)) static void (*const preinit_entry)(void) = preinit;

__attribute__((constructor)) static void c_constructor_one(void) { puts("constructor: C one"); }
__attribute__((constructor)) static void c_constructor_two(void) { puts("constructor: C two"); }
__attribute__((destructor)) static void c_destructor_one(void) { puts("destructor: C one"); }
__attribute__((destructor)) static void c_destructor_two(void) { puts("destructor: C two"); }

void c_thread_locals(void) {
  printf("C thread-locals: %d %d %s, aligned %d\n", c_initialised, (int)c_zeroed, c_aligned,
         (unsigned long)c_aligned % 64 == 0);
  c_initialised += 1;
  c_zeroed += 5;
  printf("C after writes: %d %d\n", c_initialised, (int)c_zeroed);

  unsigned long self, canary;
  __asm__("movq %%fs:0, %0" : "=r"(self));
  __asm__("movq %%fs:0x28, %0" : "=r"(canary));
  unsigned long variable = (unsigned long)&c_initialised;
  printf("thread pointer at %%fs:0, above the variables: %d\n", variable < self && self - variable < 4096);
  printf("canary: %d\n", canary != 0 && (canary & 0xff) == 0);
}
