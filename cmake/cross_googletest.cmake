# GoogleTest for a cross build (Windows, arm64, s390x), compiled for the target from
# Debian's sources in /usr/src/googletest (libgtest-dev holds only the build machine's
# libraries); it names its targets as find_package does.
set(CST_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "The GoogleTest sources for a cross build")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
add_subdirectory(${CST_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
