# cmake -DNM=... -DOBJCOPY=... -DINPUT=obj -DOUTPUT=obj [-DHEADER=file] -P rename_exports.cmake
#
# Copies a library object with every exported symbol renamed minnow_NAME, so
# that a hosted program can link it beside the host C library. The names come
# from the object itself. With HEADER, also writes a header that declares the
# renamed functions through minnow.h; it is rewritten only when the list of
# names changes, so an unchanged tree rebuilds nothing.
execute_process(COMMAND ${NM} --defined-only --extern-only --format=posix ${INPUT}
  OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "nm failed on ${INPUT}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${symbols}")
set(renames "")
set(defines "")
set(undefs "")
foreach(line ${lines})
  string(REGEX REPLACE " .*" "" name "${line}")
  string(APPEND renames "${name} minnow_${name}\n")
  string(APPEND defines "#define ${name} minnow_${name}\n")
  string(APPEND undefs "#undef ${name}\n")
endforeach()

file(WRITE ${OUTPUT}.renames "${renames}")
execute_process(COMMAND ${OBJCOPY} --redefine-syms=${OUTPUT}.renames ${INPUT} ${OUTPUT}
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "objcopy failed on ${INPUT}")
endif()

if(HEADER)
  string(CONCAT text "// Generated: minnow's declarations under the minnow_ prefix.\n#pragma once\n"
         "#include <sys/types.h>\n#define MINNOW_C_DECLARATIONS\n${defines}#include \"minnow.h\"\n${undefs}")
  set(old "")
  if(EXISTS ${HEADER})
    file(READ ${HEADER} old)
  endif()
  if(NOT old STREQUAL text)
    file(WRITE ${HEADER} "${text}")
  endif()
endif()
