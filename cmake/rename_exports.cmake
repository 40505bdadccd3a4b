# SPDX-License-Identifier: MIT
# cmake -DNM=... -DOBJCOPY=... -DINPUTS=a.o|b.o -DOUTPUTS=x.o|y.o
#       [-DHEADER=file -DCXX=compiler -DINCLUDE=dir] -P rename_exports.cmake
#
# Copies library objects with every name that any of them exports renamed
# minnow_NAME, references included, so that a hosted program can link them
# beside the host C library and their calls of each other reach the renamed
# copies. The names come from the objects themselves. With HEADER, also
# writes a header that declares the renamed functions: minnow.h and
# inttypes.h run through the C++ preprocessor with each name defined as its
# minnow_ name, so the header holds declarations and no macro (hosted code
# keeps the host's constants). The freestanding headers that minnow's
# headers include are left empty there; the generated header takes their
# types from the host's headers instead. It is rewritten only when its text
# changes, so an unchanged tree rebuilds nothing.
string(REPLACE "|" ";" inputs "${INPUTS}")
string(REPLACE "|" ";" outputs "${OUTPUTS}")
set(names "")
foreach(object ${inputs})
  execute_process(COMMAND ${NM} --defined-only --extern-only --format=posix ${object}
    OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "nm failed on ${object}")
  endif()
  string(REGEX MATCHALL "[^\n]+" lines "${symbols}")
  foreach(line ${lines})
    string(REGEX REPLACE " .*" "" name "${line}")
    list(APPEND names ${name})
  endforeach()
endforeach()
list(REMOVE_DUPLICATES names)
list(SORT names)

set(renames "")
set(defines "")
foreach(name ${names})
  string(APPEND renames "${name} minnow_${name}\n")
  if(NOT name MATCHES "^_Z")  # C names only: C++ internals need no macro
    string(APPEND defines "#define ${name} minnow_${name}\n")
  endif()
endforeach()

# The standard layer's own types, which hosted code has under the same names
# from the host's headers.
foreach(type FILE fpos_t fpos64_t div_t ldiv_t lldiv_t imaxdiv_t tm timespec timeval DIR dirent
             dirent64 utsname rusage iovec winsize flock flock64
             sockaddr sockaddr_storage sockaddr_in sockaddr_in6 sockaddr_un in_addr in6_addr
             ip_mreq ipv6_mreq msghdr cmsghdr linger pollfd
             sigset_t siginfo_t sigval sigval_t sig_atomic_t)
  string(APPEND defines "#define ${type} minnow_${type}\n")
endforeach()

list(GET outputs 0 first)
get_filename_component(dir ${first} DIRECTORY)
file(MAKE_DIRECTORY ${dir})
file(WRITE ${dir}/names.renames "${renames}")
list(LENGTH inputs count)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  list(GET inputs ${i} input)
  list(GET outputs ${i} output)
  execute_process(COMMAND ${OBJCOPY} --redefine-syms=${dir}/names.renames ${input} ${output}
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "objcopy failed on ${input}")
  endif()
endforeach()

# The C++ compiler's preprocessor on minnow's headers alone, with the
# given arguments; its output in the variable named result.
function(preprocess result)
  execute_process(COMMAND ${CXX} -E -nostdinc -nostdinc++ ${ARGN}
    OUTPUT_VARIABLE output RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "preprocessing failed: ${ARGN}")
  endif()
  set(${result} "${output}" PARENT_SCOPE)
endfunction()

if(HEADER)
  # The declarations are the core's, as minnow's own sources see them, with
  # no face of a program's.
  set(faceless "#define MINNOW_CORE\n#define __MINNOW_LIBRARY_BUILD\n")
  set(work ${OUTPUT}.header)
  file(REMOVE_RECURSE ${work})
  file(GLOB freestanding RELATIVE ${INCLUDE}/freestanding ${INCLUDE}/freestanding/*.h)
  foreach(name ${freestanding})
    file(WRITE ${work}/empty/${name} "")
  endforeach()
  file(WRITE ${work}/declarations.cpp
       "${faceless}#define MINNOW_C_DECLARATIONS\n${defines}#include \"minnow.h\"\n#include \"inttypes.h\"\n")
  preprocess(declarations -P -I${INCLUDE} -I${work}/empty ${work}/declarations.cpp)
  string(REGEX REPLACE "\n\n+" "\n" declarations "${declarations}")
  # The lower-case names that minnow's headers define as macros (signal.h's
  # si_pid, sa_handler, ...: members reached inside a union; errno, stdin):
  # the host's headers define the same names, which would rewrite the
  # members the declarations name, so they are set aside around the
  # declarations.
  file(WRITE ${work}/macros.cpp "${faceless}#include \"minnow.h\"\n#include \"inttypes.h\"\n")
  preprocess(macros -dM -I${INCLUDE} -I${work}/empty ${work}/macros.cpp)
  file(WRITE ${work}/nothing.cpp "")
  preprocess(predefined -dM ${work}/nothing.cpp)
  string(REGEX MATCHALL "#define [a-z][a-z0-9_]* " member_macros "${macros}")
  string(REGEX MATCHALL "#define [a-z][a-z0-9_]* " predefined "${predefined}")
  list(REMOVE_ITEM member_macros ${predefined})
  set(set_aside "")
  set(restore "")
  foreach(entry ${member_macros})
    string(REGEX REPLACE "#define ([a-z0-9_]+) " "\\1" name "${entry}")
    string(APPEND set_aside "#pragma push_macro(\"${name}\")\n#undef ${name}\n")
    string(APPEND restore "#pragma pop_macro(\"${name}\")\n")
  endforeach()
  string(CONCAT text "// Generated: minnow's declarations under the minnow_ prefix.\n#pragma once\n"
         "#include <stdarg.h>\n#include <stddef.h>\n#include <stdint.h>\n#include <sys/types.h>\n"
         "${set_aside}${declarations}${restore}")
  set(old "")
  if(EXISTS ${HEADER})
    file(READ ${HEADER} old)
  endif()
  if(NOT old STREQUAL text)
    file(WRITE ${HEADER} "${text}")
  endif()
  file(REMOVE_RECURSE ${work})
endif()
