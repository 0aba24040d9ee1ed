# GoogleTest, which only the tests need. Without BUILD_TESTING given, the first configure
# builds the tests when GoogleTest is there and the programs alone when it is not, so
# that a packager or a first-time user needs nothing but a compiler; BUILD_TESTING=ON
# (the test preset) insists on GoogleTest.
#
# A cross build (Windows, arm64, s390x) compiles GoogleTest for the target from Debian's
# sources in /usr/src/googletest (libgtest-dev holds only the build machine's libraries);
# it names its targets as find_package does.
set(CST_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "The GoogleTest sources for a cross build")
set(googletest_found OFF)
if(NOT DEFINED BUILD_TESTING OR BUILD_TESTING)
  if(CMAKE_CROSSCOMPILING)
    if(EXISTS ${CST_GOOGLETEST_SOURCE}/CMakeLists.txt)
      set(googletest_found ON)
    endif()
  else()
    find_package(GTest QUIET)
    if(GTest_FOUND AND TARGET GTest::gmock)
      set(googletest_found ON)
    endif()
  endif()
endif()
option(BUILD_TESTING "Build the tests (needs GoogleTest and GoogleMock; on when they are found)" ${googletest_found})

if(NOT BUILD_TESTING)
  message(STATUS "The tests are off (BUILD_TESTING=OFF): with GoogleTest and GoogleMock "
                 "installed (libgtest-dev libgmock-dev), -DBUILD_TESTING=ON builds them")
elseif(NOT googletest_found)
  if(CMAKE_CROSSCOMPILING)
    set(missing "the GoogleTest sources in ${CST_GOOGLETEST_SOURCE} (googletest)")
  else()
    set(missing "GoogleTest and GoogleMock (libgtest-dev libgmock-dev)")
  endif()
  message(FATAL_ERROR "The tests need ${missing}, which were not found: install them, "
                      "or configure with -DBUILD_TESTING=OFF to build the programs alone")
else()
  if(CMAKE_CROSSCOMPILING)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
    add_subdirectory(${CST_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  endif()
  include(GoogleTest)
  enable_testing()
endif()
