# A configure of the project in each case below, into WORK: whether it builds the tests,
# and what it says. Made only where GoogleTest is installed, as the tests are.
#   cmake -DSOURCE=<project> -DWORK=<directory> -DGENERATOR=<generator> -DCOMPILER=<c++> -P googletest_test.cmake
cmake_minimum_required(VERSION 3.25)

# Each case: its name, the configure's options ("," between them), BUILD_TESTING as it
# comes out or "fails", and words that the configure says.
set(cases
  "without_googletest|-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON|OFF|The tests are off (BUILD_TESTING=OFF)"
  "with_googletest||ON|"
  "tests_turned_off|-DBUILD_TESTING=OFF|OFF|The tests are off (BUILD_TESTING=OFF)"
  "tests_asked_for_without_googletest|-DBUILD_TESTING=ON,-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON|fails|The tests need GoogleTest and GoogleMock (libgtest-dev libgmock-dev), which were not found")
file(REMOVE_RECURSE ${WORK})
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 options)
  string(REPLACE "," ";" options "${options}")
  list(GET fields 2 expected)
  list(GET fields 3 words)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK}/${name} -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${COMPILER} ${options}
    RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
  string(REGEX REPLACE "[ \n]+" " " said "${said}")  # CMake wraps its messages
  set(outcome "fails")
  if(status EQUAL 0)
    file(STRINGS ${WORK}/${name}/CMakeCache.txt outcome REGEX "^BUILD_TESTING:BOOL=")
    string(REPLACE "BUILD_TESTING:BOOL=" "" outcome "${outcome}")
  endif()
  string(FIND "${said}" "${words}" found)
  if(NOT outcome STREQUAL expected OR found EQUAL -1)
    message(SEND_ERROR "${name}: ${outcome}, not ${expected} with \"${words}\":\n${said}")
  endif()
endforeach()
