# What the test programs are told (CST_TEST_DEFINITIONS): where they find the built
# programs (CST_BIN_DIR) and the sources (CST_SOURCE_DIR), and whether they run under
# qemu-user (CST_UNDER_QEMU_USER), where a test of what the emulator cannot do skips it.
#
# Under qemu-user (a cross build for another Linux processor) nothing hands a program's
# start of another program to the emulator, so the tests start the built programs
# through scripts in build/emulated: NAME there runs qemu on NAME.<processor>, a copy of
# bin/NAME beside it. morcst run there finds the dosshell script beside itself, and a
# test may start a program under tmux, setpriv, unshare or a shell as it does natively.
if(NOT BUILD_TESTING OR NOT CMAKE_CROSSCOMPILING OR WIN32)
  set(CST_TEST_DEFINITIONS
    CST_BIN_DIR="${CST_TEST_PATH_PREFIX}${CMAKE_RUNTIME_OUTPUT_DIRECTORY}"
    CST_SOURCE_DIR="${CST_TEST_PATH_PREFIX}${PROJECT_SOURCE_DIR}")
  return()
endif()
set(emulated_dir ${CMAKE_BINARY_DIR}/emulated)
set(CST_TEST_DEFINITIONS CST_BIN_DIR="${emulated_dir}" CST_SOURCE_DIR="${PROJECT_SOURCE_DIR}" CST_UNDER_QEMU_USER)

# The words, each quoted for the shell, with a blank before each.
function(cst_shell_words out)
  set(quoted)
  foreach(word IN LISTS ARGN)
    string(REPLACE "'" "'\\''" word "${word}")
    string(APPEND quoted " '${word}'")
  endforeach()
  set(${out} "${quoted}" PARENT_SCOPE)
endfunction()

set(emulator ${CMAKE_CROSSCOMPILING_EMULATOR})
# The C library reads locale files in its own byte order, and those of the machine that
# builds are little-endian: a big-endian target gets a C.UTF-8 of its own.
if(CMAKE_CXX_BYTE_ORDER STREQUAL BIG_ENDIAN)
  set(locales ${CMAKE_BINARY_DIR}/locale)
  if(NOT EXISTS ${locales}/C.utf8)
    file(MAKE_DIRECTORY ${locales})
    execute_process(COMMAND localedef --big-endian -i C -f UTF-8 ${locales}/C.utf8 RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      file(REMOVE_RECURSE ${locales}/C.utf8)
      message(FATAL_ERROR "localedef could not make the big-endian C.UTF-8 (apt-get install locales)")
    endif()
  endif()
  list(APPEND emulator -E LOCPATH=${locales})
endif()
cst_shell_words(emulator ${emulator})
set(copies)
foreach(program IN ITEMS morcst colorcst dosshell bbsview console_driver)
  set(copy ${emulated_dir}/${program}.${CMAKE_SYSTEM_PROCESSOR})
  cst_shell_words(target ${copy})
  # -0: the program is given the script's path as its name, as if started itself.
  file(GENERATE OUTPUT ${emulated_dir}/${program}
    CONTENT "#!/bin/sh\nexec${emulator} -0 \"$0\"${target} \"$@\"\n"
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  add_custom_command(OUTPUT ${copy}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${program}> ${copy}
    DEPENDS ${program}
    VERBATIM)
  list(APPEND copies ${copy})
endforeach()
add_custom_target(emulated_programs ALL DEPENDS ${copies})
