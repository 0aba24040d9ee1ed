# Runs make_users into OUT (through EMULATOR, if given) and compares the result with
# FIXTURE byte for byte.
execute_process(COMMAND ${EMULATOR} ${MAKE_USERS} ${OUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "make_users failed: ${status}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT} ${FIXTURE} RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "${FIXTURE} is not what make_users writes; rebuild it (examples/README.md)")
endif()
