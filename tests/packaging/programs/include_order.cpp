// SPDX-License-Identifier: MIT
// Compiled with -include flags that name one of minnow's headers and the C++
// library's headers in some order: every order must compile, and the
// program must link and run, in every C++ standard.
int main() { return 0; }
