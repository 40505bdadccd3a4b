// SPDX-License-Identifier: MIT
// test_minnow: exercises each family of the minnow library once and prints a
// fixed 20-line report on standard output. It is linked statically with
// minnow.o alone and starts at its own _start.
//
// Built with minnow's freestanding flags, so every call below happens at run
// time in the library: nothing is folded at build time, and no printf turns
// into puts.
#include "minnow.h"

extern "C" [[gnu::noinline]] int main() {
  printf("=== minnow 测试 ===\n\n");

  printf("1. 字符串函数测试:\n");
  printf("   strlen(\"Hello\") = %d\n", static_cast<int>(strlen("Hello")));
  char text[64];  // deliberately not initialised: an initialiser could become a memset call
  strcpy(text, "Hello ");
  strcat(text, "World!");
  printf("   strcpy + strcat: %s\n", text);
  printf("   strcmp(\"abc\", \"abc\") = %d\n", strcmp("abc", "abc"));
  printf("   strcmp(\"abc\", \"abd\") = %d\n", strcmp("abc", "abd"));

  printf("\n2. 内存函数测试:\n");
  char fill[16];
  memset(fill, 65, 10);
  fill[10] = 0;
  printf("   memset: %s\n", fill);

  printf("\n3. 整数格式化测试:\n");
  printf("   十进制: %d\n", 12345);
  printf("   负数: %d\n", -6789);
  printf("   十六进制: 0x%x\n", 0xDEADBEEFu);

  printf("\n4. 内存分配测试:\n");
  char *block = static_cast<char *>(malloc(32));
  if (block != nullptr) {
    strcpy(block, "动态分配成功!");
    printf("   %s\n", block);
    free(block);
  } else {
    printf("   内存分配失败\n");
  }

  printf("\n=== 测试完成 ===\n");
  return 0;
}

// The kernel enters here. Nothing it set up is read: main runs with the stack
// as it comes (8 bytes off the usual call alignment, which nothing here needs),
// and the process always ends with status 0.
extern "C" [[noreturn]] void _start() {
  main();
  exit(0);
}
