# CST_DEBIAN_ARCHITECTURE: the Debian architecture of the programs built, that of the
# compiler's target, which is the host's unless cross-compiling; empty when
# dpkg-architecture (dpkg-dev) cannot tell.
include_guard(GLOBAL)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dumpmachine
  OUTPUT_VARIABLE target_triplet OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND dpkg-architecture --target-type=${target_triplet} --query=DEB_TARGET_ARCH
  OUTPUT_VARIABLE CST_DEBIAN_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
