# SPDX-License-Identifier: MIT
# cmake -DAR=... -DOBJCOPY=... -DLIBC=libc.a -DDIR=out -DMEMBERS=a|b
#       -DWRAPPED=x|y -P extract_musl_math.cmake
#
# Takes the members a.lo, b.lo ... out of musl's libc.a into DIR as
# musl_a.o, musl_b.o ..., each symbol of WRAPPED renamed __musl_NAME in all
# of them (definitions and references), so that minnow's own NAME can stand
# in front.
string(REPLACE "|" ";" members "${MEMBERS}")
string(REPLACE "|" ";" wrapped "${WRAPPED}")
set(work ${DIR}/extract)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
set(files "")
foreach(member ${members})
  list(APPEND files ${member}.lo)
endforeach()
execute_process(COMMAND ${AR} x ${LIBC} ${files} WORKING_DIRECTORY ${work}
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "ar could not take the math members out of ${LIBC}")
endif()
set(renames "")
foreach(name ${wrapped})
  string(APPEND renames "${name} __musl_${name}\n")
endforeach()
file(WRITE ${work}/wrapped.renames "${renames}")
foreach(member ${members})
  if(NOT EXISTS ${work}/${member}.lo)
    message(FATAL_ERROR "${LIBC} has no member ${member}.lo")
  endif()
  execute_process(COMMAND ${OBJCOPY} --redefine-syms=${work}/wrapped.renames
    ${work}/${member}.lo ${DIR}/musl_${member}.o RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "objcopy failed on ${member}.lo")
  endif()
endforeach()
file(REMOVE_RECURSE ${work})
