# cmake -DNM=... -DOBJCOPY=... -DINPUT=obj -DOUTPUT=obj
#       [-DHEADER=file -DCXX=compiler -DINCLUDE=dir] -P rename_exports.cmake
#
# Copies a library object with every exported symbol renamed minnow_NAME, so
# that a hosted program can link it beside the host C library. The names come
# from the object itself. With HEADER, also writes a header that declares the
# renamed functions: minnow.h run through the C++ preprocessor with each name
# defined as its minnow_ name, so the header holds declarations and no macro
# (hosted code keeps the host's constants). The freestanding headers that
# minnow's headers include are left empty there; the generated header takes
# their types from the host's headers instead. It is rewritten only when its
# text changes, so an unchanged tree rebuilds nothing.
execute_process(COMMAND ${NM} --defined-only --extern-only --format=posix ${INPUT}
  OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "nm failed on ${INPUT}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${symbols}")
set(renames "")
set(defines "")
foreach(line ${lines})
  string(REGEX REPLACE " .*" "" name "${line}")
  string(APPEND renames "${name} minnow_${name}\n")
  string(APPEND defines "#define ${name} minnow_${name}\n")
endforeach()

file(WRITE ${OUTPUT}.renames "${renames}")
execute_process(COMMAND ${OBJCOPY} --redefine-syms=${OUTPUT}.renames ${INPUT} ${OUTPUT}
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "objcopy failed on ${INPUT}")
endif()

if(HEADER)
  set(work ${OUTPUT}.header)
  file(REMOVE_RECURSE ${work})
  file(GLOB freestanding RELATIVE ${INCLUDE}/freestanding ${INCLUDE}/freestanding/*.h)
  foreach(name ${freestanding})
    file(WRITE ${work}/empty/${name} "")
  endforeach()
  file(WRITE ${work}/declarations.cpp "#define MINNOW_C_DECLARATIONS\n${defines}#include \"minnow.h\"\n")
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
