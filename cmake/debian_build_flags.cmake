# Debian's build flags (dpkg-buildflags), as Debian builds its packages: fortified calls,
# the stack protector, read-only relocations bound at the start, and the source tree's
# path mapped to "." so that where the tree lies changes nothing in the programs. The
# build type's flags (-O3 for Release) follow and so take precedence.
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT DPKG_BUILDFLAGS)
  message(FATAL_ERROR "CST_DEBIAN_BUILD_FLAGS needs dpkg-buildflags (apt-get install dpkg-dev)")
endif()
# The flags of the target's architecture, which a cross build's is not the host's.
include(${CMAKE_CURRENT_LIST_DIR}/debian_architecture.cmake)
foreach(flags IN ITEMS CPPFLAGS CXXFLAGS LDFLAGS)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env "DEB_BUILD_MAINT_OPTIONS=hardening=+all $ENV{DEB_BUILD_MAINT_OPTIONS}"
            DEB_HOST_ARCH=${CST_DEBIAN_ARCHITECTURE} ${DPKG_BUILDFLAGS} --get ${flags}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE debian_${flags} OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endforeach()
# Fortify at level 3 where the compiler has it (GCC 12 on): it also guards calls whose
# sizes are known only at run time, and colorcst makes no other kind that needs a guard.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12)
  string(REPLACE "-D_FORTIFY_SOURCE=2" "-D_FORTIFY_SOURCE=3" debian_CPPFLAGS "${debian_CPPFLAGS}")
endif()
string(APPEND CMAKE_CXX_FLAGS " ${debian_CPPFLAGS} ${debian_CXXFLAGS}")
string(APPEND CMAKE_EXE_LINKER_FLAGS " ${debian_LDFLAGS}")
