// SPDX-License-Identifier: MIT
// environ, the program's environment list (stdlib.h), in an object of its
// own: the start-up code stores envp in it where a program links it, and
// both the environment functions (environment.cpp) and the code
// that reads the auxiliary vector before main (internal/auxv.h) link it
// without linking each other.
#include <stdlib.h>

char **environ;
