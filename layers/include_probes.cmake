# SPDX-License-Identifier: GPL-3.0-or-later
# Preprocesses "#include <header>" with a library's flags for every header it
# may see (each must be found) and every header it may not (each must be
# missing), and fails naming each header that broke its rule.
#   cmake -DCOMPILER=... -DFLAGS_FILE=... -DSEEN=h;h -DUNSEEN=h;h -DWORK_DIR=... -P include_probes.cmake
file(MAKE_DIRECTORY ${WORK_DIR})
set(broken "")
function(probe header expect_found)
  string(MAKE_C_IDENTIFIER "${header}" stem)
  set(source ${WORK_DIR}/${stem}.cpp)
  file(WRITE ${source} "#include \"${header}\"\n")
  execute_process(COMMAND ${COMPILER} -std=c++20 -E @${FLAGS_FILE} ${source} -o ${WORK_DIR}/${stem}.i
                  RESULT_VARIABLE status ERROR_VARIABLE errors)
  string(FIND "${errors}" "${header}: No such file or directory" missing)
  if(expect_found AND NOT status EQUAL 0)
    set(broken "${broken}\n  ${header} should be seen but is not:\n${errors}" PARENT_SCOPE)
  elseif(NOT expect_found AND missing EQUAL -1)
    set(broken "${broken}\n  ${header} should not be seen but is" PARENT_SCOPE)
  endif()
endfunction()
foreach(header IN LISTS SEEN)
  probe(${header} TRUE)
endforeach()
foreach(header IN LISTS UNSEEN)
  probe(${header} FALSE)
endforeach()
if(broken)
  message(FATAL_ERROR "include probes broken:${broken}")
endif()
list(LENGTH SEEN seen)
list(LENGTH UNSEEN unseen)
message(STATUS "${seen} areas seen and ${unseen} not seen, as the layers say")
