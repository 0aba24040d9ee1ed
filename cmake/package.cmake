# The Debian package of everything `cmake --install` puts in place:
# `cmake --workflow --preset package` writes build-package/callerstandings_<version>_<arch>.deb.
set(CST_PACKAGE_MAINTAINER "Caller standings maintainers <sysop@localhost>"
  CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "caller standings for a bulletin-board system")
# The long description as Debian shows it: lines of at most 80 columns.
set(CPACK_PACKAGE_DESCRIPTION "\
morcst ranks the users of a bulletin-board system by points from the
counters of the board's user file, gives them rank titles and security
levels, and writes a paged, coloured standings screen with the board's
@X colour codes for its callers to see. colorcst is the full-screen
editor of its colour scheme, bbsview shows or converts the screen, and
dosshell is the small command interpreter that sorts for morcst.
The board's files are described in callerstandings(5); a sample board
is in /usr/share/doc/callerstandings/examples.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CST_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION comm)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends computed from the programs' shared libraries (dpkg-shlibdeps, in dpkg-dev).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# A cross build's Depends, from the programs as built (cmake/cross_depends.cmake).
if(CPACK_CST_TARGET_LIBRARIES)
  set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/cross_depends.cmake)
  set(CPACK_CST_PROGRAMS morcst colorcst dosshell bbsview)
  list(TRANSFORM CPACK_CST_PROGRAMS PREPEND ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/)
endif()
include(CPack)
