# What the test programs are told (CST_TEST_DEFINITIONS): where they find the built
# programs (CST_BIN_DIR) and the sources (CST_SOURCE_DIR), and whether they run under
# qemu-user (CST_UNDER_QEMU_USER), where a test of what the emulator cannot do skips it.
# The test scripts find the programs in CST_TEST_BIN_DIR.
#
# Under qemu-user (a cross build for another Linux processor) nothing hands a program's
# start of another program to the emulator, so the tests start the built programs
# through scripts in build/emulated: NAME there runs qemu on NAME.<processor>, a copy of
# bin/NAME beside it (CST_EMULATED_SUFFIX is ".<processor>"). morcst run there finds the dosshell script beside itself, and a
# test may start a program under tmux, setpriv, unshare or a shell as it does natively.
if(NOT BUILD_TESTING OR NOT CMAKE_CROSSCOMPILING OR WIN32)
  set(CST_TEST_BIN_DIR ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
  set(CST_TEST_DEFINITIONS
    CST_BIN_DIR="${CST_TEST_PATH_PREFIX}${CST_TEST_BIN_DIR}"
    CST_SOURCE_DIR="${CST_TEST_PATH_PREFIX}${PROJECT_SOURCE_DIR}")
  return()
endif()
set(CST_TEST_BIN_DIR ${CMAKE_BINARY_DIR}/emulated)
set(emulated_suffix .${CMAKE_SYSTEM_PROCESSOR})
set(CST_TEST_DEFINITIONS CST_BIN_DIR="${CST_TEST_BIN_DIR}" CST_SOURCE_DIR="${PROJECT_SOURCE_DIR}" CST_UNDER_QEMU_USER
    CST_EMULATED_SUFFIX="${emulated_suffix}")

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
  set(copy ${CST_TEST_BIN_DIR}/${program}${emulated_suffix})
  # -0: the program is given the script's path as its name, as if started itself. The
  # copy is the one beside the script, so that a test may copy the pair elsewhere.
  file(GENERATE OUTPUT ${CST_TEST_BIN_DIR}/${program}
    CONTENT "#!/bin/sh\nexec${emulator} -0 \"$0\" \"$0${emulated_suffix}\" \"$@\"\n"
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  add_custom_command(OUTPUT ${copy}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${program}> ${copy}
    DEPENDS ${program}
    VERBATIM)
  list(APPEND copies ${copy})
endforeach()
add_custom_target(emulated_programs ALL DEPENDS ${copies})
