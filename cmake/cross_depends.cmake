# Loaded by cpack for a cross build's package (CPACK_PROJECT_CONFIG_FILE): its Depends.
# dpkg-shlibdeps finds the target's libraries in the cross compiler's packages, which
# bear the names that dpkg-cross gives them (libc6:arm64, libgcc-s1-arm64-cross); the
# package names them as a machine of the target's kind knows them (libc6, libgcc-s1).
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
set(work ${CPACK_PACKAGE_DIRECTORY}/_CPack_Packages/cross-depends)
file(WRITE ${work}/debian/control "Source: ${CPACK_PACKAGE_NAME}\n\nPackage: ${CPACK_PACKAGE_NAME}\nArchitecture: any\n")
execute_process(COMMAND dpkg-shlibdeps -O -l${CPACK_CST_TARGET_LIBRARIES} ${CPACK_CST_PROGRAMS}
  WORKING_DIRECTORY ${work} OUTPUT_VARIABLE substitutions ERROR_VARIABLE complaints RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT substitutions MATCHES "shlibs:Depends=([^\n]*)")
  message(FATAL_ERROR "dpkg-shlibdeps found no Depends for the ${CPACK_DEBIAN_PACKAGE_ARCHITECTURE} package:\n${complaints}")
endif()
string(REGEX REPLACE ":${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}|-${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}-cross" ""
  CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
