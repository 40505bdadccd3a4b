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
foreach(type FILE fpos_t div_t ldiv_t lldiv_t imaxdiv_t tm timespec timeval DIR dirent
             utsname rusage iovec winsize flock
             sockaddr sockaddr_storage sockaddr_in sockaddr_in6 sockaddr_un in_addr in6_addr
             ip_mreq ipv6_mreq msghdr cmsghdr linger pollfd)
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

if(HEADER)
  set(work ${OUTPUT}.header)
  file(REMOVE_RECURSE ${work})
  file(GLOB freestanding RELATIVE ${INCLUDE}/freestanding ${INCLUDE}/freestanding/*.h)
  foreach(name ${freestanding})
    file(WRITE ${work}/empty/${name} "")
  endforeach()
  file(WRITE ${work}/declarations.cpp
       "#define MINNOW_C_DECLARATIONS\n${defines}#include \"minnow.h\"\n#include \"inttypes.h\"\n")
  execute_process(COMMAND ${CXX} -E -P -nostdinc -nostdinc++ -I${INCLUDE} -I${work}/empty
                          ${work}/declarations.cpp
    OUTPUT_VARIABLE declarations RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "preprocessing minnow.h failed")
  endif()
  string(REGEX REPLACE "\n\n+" "\n" declarations "${declarations}")
  string(CONCAT text "// Generated: minnow's declarations under the minnow_ prefix.\n#pragma once\n"
         "#include <stdarg.h>\n#include <stddef.h>\n#include <stdint.h>\n#include <sys/types.h>\n"
         "${declarations}")
  set(old "")
  if(EXISTS ${HEADER})
    file(READ ${HEADER} old)
  endif()
  if(NOT old STREQUAL text)
    file(WRITE ${HEADER} "${text}")
  endif()
  file(REMOVE_RECURSE ${work})
endif()
