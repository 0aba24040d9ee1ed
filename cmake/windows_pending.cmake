# The Windows build as far as it goes before the console terminal is built for Windows:
# its sources are left out of the libraries, and the programs and test programs that
# need them are built only when asked for by name.
set(CST_WINDOWS_PENDING_SOURCES
  console/ansi_terminal.cpp console/terminal_restore.cpp
  console/ansi_terminal_test.cpp console/console_test.cpp console/plain_terminal_test.cpp)
list(TRANSFORM CST_WINDOWS_PENDING_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/)

set(CST_WINDOWS_PENDING_TARGETS colorcst console_driver make_users editor_tests)

function(cst_leave_out_pending_targets)
  foreach(target IN LISTS CST_WINDOWS_PENDING_TARGETS)
    if(TARGET ${target})
      set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL ON)
    endif()
  endforeach()
endfunction()
# The tests of what is left out are left out of the windows test preset as well.
