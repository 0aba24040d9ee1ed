# Where the package's maintainer comes from, in which order, and the settings that stop
# the package with a message instead of a made-up address.
#   cmake -P maintainer_test.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/maintainer.cmake)
set(variables CST_PACKAGE_MAINTAINER DEBFULLNAME DEBEMAIL)

# With CASE set: the maintainer of the configured value and environment passed in.
if(DEFINED CASE)
  foreach(variable IN LISTS variables)
    if(DEFINED ${variable})
      set(ENV{${variable}} "${${variable}}")
    else()
      unset(ENV{${variable}})
    endif()
  endforeach()
  cst_package_maintainer("${CONFIGURED}" maintainer)
  message(NOTICE "maintainer: ${maintainer}")
  return()
endif()

# Each case: what was configured, the environment (unset where "-"), and the maintainer
# or the start of the message that stops the package.
set(cases
  "C <c@one.org>|E <e@two.org>|F|f@three.org|C <c@one.org>"
  "|E <e@two.org>|F|f@three.org|E <e@two.org>"
  "|-|Full Name|f@three.org|Full Name <f@three.org>"
  "|-|-|Mail Name <m@four.org>|Mail Name <m@four.org>"
  "|-|Full Name|Mail Name <m@four.org>|Full Name <m@four.org>"
  "|-|Full Name|-|The package needs a maintainer: set CST_PACKAGE_MAINTAINER"
  "|-|-|m@four.org|The package needs a maintainer: set CST_PACKAGE_MAINTAINER"
  "|Caller standings maintainers <sysop@localhost>|-|-|The maintainer \"Caller standings maintainers <sysop@localhost>\" is not")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(POP_FRONT fields configured)
  set(definitions -DCASE=1 -DCONFIGURED=${configured})
  foreach(variable IN LISTS variables)
    list(POP_FRONT fields value)
    if(NOT value STREQUAL "-")
      list(APPEND definitions "-D${variable}=${value}")
    endif()
  endforeach()
  execute_process(COMMAND ${CMAKE_COMMAND} ${definitions} -P ${CMAKE_CURRENT_LIST_FILE}
    OUTPUT_QUIET ERROR_VARIABLE said)
  string(REGEX REPLACE "[ \n]+" " " said "${said}")  # CMake wraps its messages
  string(FIND "${said}" "${fields}" found)
  if(found EQUAL -1)
    message(SEND_ERROR "${case}: ${said}")
  endif()
endforeach()
