# cmake -DNM=... -DOBJCOPY=... -DCORE=minnow.o -DINPUTS=a.o|b.o -DOUTPUTS=x.o|y.o
#       -DHEADER=file -P rename_standard.cmake
#
# Copies the standard layer's objects with every name that they or the core
# object export renamed minnow_NAME, references included, so that a hosted
# program links them beside the host C library and their calls of the core
# (malloc, write, memcpy...) reach the renamed core. Writes a header that
# declares the renamed functions of minnow.h and inttypes.h; it is rewritten
# only when the list of names changes.
string(REPLACE "|" ";" inputs "${INPUTS}")
string(REPLACE "|" ";" outputs "${OUTPUTS}")
set(names "")
foreach(object ${CORE} ${inputs})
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
set(undefs "")
foreach(name ${names})
  string(APPEND renames "${name} minnow_${name}\n")
  if(NOT name MATCHES "^_Z")  # C names only; C++ internals need no macro
    string(APPEND defines "#define ${name} minnow_${name}\n")
    string(APPEND undefs "#undef ${name}\n")
  endif()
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

string(CONCAT text "// Generated: minnow's declarations, standard layer included, under the minnow_ prefix.\n"
       "#pragma once\n#include <sys/types.h>\n#define MINNOW_C_DECLARATIONS\n${defines}"
       "#include \"minnow.h\"\n#include \"inttypes.h\"\n${undefs}")
set(old "")
if(EXISTS ${HEADER})
  file(READ ${HEADER} old)
endif()
if(NOT old STREQUAL text)
  file(WRITE ${HEADER} "${text}")
endif()
