// SPDX-License-Identifier: MIT
// std::string as C++11 and C++14 programs see it: some of its members are
// declared differently before C++17 (a constructor from a C string is a
// template since C++17, for instance), so library.cpp's C++17 instantiation
// lacks them. Both instantiations are emitted as mergeable (COMDAT)
// definitions: a program that takes both gets each member once.
#include <string>

template class std::basic_string<char>;
