# Run by CPack once the installation is staged in CPACK_TEMPORARY_DIRECTORY: makes the
# Debian package of it with Debian's own tools, the same bytes whoever makes it, whatever
# the umask, the locale or the time zone (docs/packaging.md).
include(${CMAKE_CURRENT_LIST_DIR}/maintainer.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/news.cmake)
set(root ${CPACK_TEMPORARY_DIRECTORY})
set(package ${CPACK_PACKAGE_NAME})

cst_package_maintainer("${CPACK_CST_MAINTAINER}" maintainer)
if(NOT CPACK_CST_ARCHITECTURE)
  message(FATAL_ERROR "No Debian architecture for the programs: dpkg-architecture (apt-get install dpkg-dev) "
                      "did not name one when the build was configured")
endif()

# Every file's time the same, as dpkg-buildpackage does it: the time of the latest release
# unless SOURCE_DATE_EPOCH says otherwise.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  cst_latest_release(${CPACK_CST_NEWS} version date)
  execute_process(COMMAND date --utc --date=${date} +%s
    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(ENV{SOURCE_DATE_EPOCH} ${epoch})
endif()

# The programs without their symbols and the compilers' .comment and .note, as dh_strip
# leaves them.
file(GLOB programs LIST_DIRECTORIES false ${root}/usr/bin/* ${root}/usr/libexec/${package}/*)
foreach(program IN LISTS programs)
  execute_process(COMMAND ${CPACK_CST_STRIP} --remove-section=.comment --remove-section=.note ${program}
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()

# The changelog, made from NEWS.md.
cst_debian_changelog(${CPACK_CST_NEWS} ${package} "${maintainer}" changelog)
set(changelog_file ${root}/usr/${CPACK_CST_DOC_DIR}/changelog)
file(WRITE ${changelog_file} "${changelog}")
execute_process(COMMAND ${CPACK_CST_GZIP} -9 -n -f ${changelog_file} COMMAND_ERROR_IS_FATAL ANY)

# Depends from the programs' shared libraries. dpkg-shlibdeps wants a debian/control where
# it runs, and finds the package's tree by its DEBIAN. A cross build's libraries are
# where the cross compiler's packages put them, and bear the names that dpkg-cross gives
# them (libc6:arm64, libgcc-s1-arm64-cross); the package names them as a machine of the
# target's kind knows them (libc6, libgcc-s1).
set(work ${CPACK_TOPLEVEL_DIRECTORY}/shlibdeps)
file(WRITE ${work}/debian/control "")
file(MAKE_DIRECTORY ${root}/DEBIAN)
list(TRANSFORM programs PREPEND -e OUTPUT_VARIABLE shlibdeps_arguments)
if(CPACK_CST_TARGET_LIBRARIES)
  list(PREPEND shlibdeps_arguments -l${CPACK_CST_TARGET_LIBRARIES})
endif()
execute_process(COMMAND dpkg-shlibdeps -O ${shlibdeps_arguments}
  WORKING_DIRECTORY ${work} OUTPUT_VARIABLE substitutions COMMAND_ERROR_IS_FATAL ANY)
if(NOT substitutions MATCHES "shlibs:Depends=([^\n]*)")
  message(FATAL_ERROR "dpkg-shlibdeps named no shared libraries: ${substitutions}")
endif()
string(REGEX REPLACE ":${CPACK_CST_ARCHITECTURE}|-${CPACK_CST_ARCHITECTURE}-cross" "" depends "${CMAKE_MATCH_1}")

# The installed size in KiB, counted as dpkg-gencontrol counts it, and the checksums.
file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE ${root} ${root}/*)
list(FILTER entries EXCLUDE REGEX "^DEBIAN(/|$)")
list(SORT entries)
set(size 0)
set(md5sums "")
foreach(entry IN LISTS entries)
  if(IS_SYMLINK ${root}/${entry} OR IS_DIRECTORY ${root}/${entry})
    math(EXPR size "${size} + 1")
  else()
    file(SIZE ${root}/${entry} bytes)
    file(MD5 ${root}/${entry} md5)
    math(EXPR size "${size} + (${bytes} + 1023) / 1024")
    string(APPEND md5sums "${md5}  ${entry}\n")
  endif()
endforeach()

string(REPLACE "\n" "\n " description "${CPACK_PACKAGE_DESCRIPTION}")
file(WRITE ${root}/DEBIAN/control "\
Package: ${package}
Version: ${CPACK_PACKAGE_VERSION}
Architecture: ${CPACK_CST_ARCHITECTURE}
Maintainer: ${maintainer}
Installed-Size: ${size}
Depends: ${depends}
Section: ${CPACK_CST_SECTION}
Priority: optional
Description: ${CPACK_PACKAGE_DESCRIPTION_SUMMARY}
 ${description}
")
file(WRITE ${root}/DEBIAN/md5sums "${md5sums}")

# The modes and times meant, not those that the umask and the clock left: the installation
# gives its files their modes, but CPack and this script made files and directories of
# their own.
file(GLOB_RECURSE entries LIST_DIRECTORIES true ${root}/*)
set(directories ${root})
foreach(entry IN LISTS entries)
  if(IS_DIRECTORY ${entry} AND NOT IS_SYMLINK ${entry})
    list(APPEND directories ${entry})
  endif()
endforeach()
file(CHMOD ${directories} DIRECTORY_PERMISSIONS ${CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
file(CHMOD ${root}/DEBIAN/control ${root}/DEBIAN/md5sums ${changelog_file}.gz
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
execute_process(COMMAND touch --no-dereference --date=@$ENV{SOURCE_DATE_EPOCH} ${root} ${entries}
  COMMAND_ERROR_IS_FATAL ANY)

set(deb ${CPACK_TOPLEVEL_DIRECTORY}/${package}_${CPACK_PACKAGE_VERSION}_${CPACK_CST_ARCHITECTURE}.deb)
execute_process(COMMAND dpkg-deb --root-owner-group --build ${root} ${deb}
  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
set(CPACK_EXTERNAL_BUILT_PACKAGES ${deb})
