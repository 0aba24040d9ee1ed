# The Debian package of everything `cmake --install` puts in place:
# `cmake --workflow --preset package` writes build-package/callerstandings_<version>_<arch>.deb.
# CPack stages the installation; cmake/deb_package.cmake makes the package of it with
# Debian's own tools (docs/packaging.md).
set(CST_PACKAGE_MAINTAINER "" CACHE STRING
  "The Maintainer field of the Debian package; empty: from the environment when the package is made")

include(${CMAKE_CURRENT_LIST_DIR}/debian_architecture.cmake)
set(CPACK_CST_ARCHITECTURE ${CST_DEBIAN_ARCHITECTURE})

set(CPACK_GENERATOR External)
set(CPACK_EXTERNAL_ENABLE_STAGING ON)
set(CPACK_EXTERNAL_PACKAGE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/deb_package.cmake)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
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
set(CPACK_CST_SECTION comm)
set(CPACK_CST_MAINTAINER ${CST_PACKAGE_MAINTAINER})
set(CPACK_CST_NEWS ${PROJECT_SOURCE_DIR}/NEWS.md)
set(CPACK_CST_DOC_DIR ${CMAKE_INSTALL_DOCDIR})
set(CPACK_CST_STRIP ${CMAKE_STRIP})
set(CPACK_CST_GZIP ${GZIP_PROGRAM})
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
include(CPack)
