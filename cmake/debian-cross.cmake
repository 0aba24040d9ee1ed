# Cross-compiling for another Linux processor with Debian's cross compiler for it
# (g++-<triplet>), the tests run under qemu-user at build time for gtest_discover_tests
# and under ctest. The toolchain file of the processor sets CMAKE_SYSTEM_PROCESSOR (the
# first word of the GNU triplet, also qemu's name for it).
set(CMAKE_SYSTEM_NAME Linux)
set(cst_triplet ${CMAKE_SYSTEM_PROCESSOR}-linux-gnu)

set(CMAKE_C_COMPILER ${cst_triplet}-gcc)  # GoogleTest's own projects enable C
set(CMAKE_CXX_COMPILER ${cst_triplet}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${cst_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# qemu finds the target's dynamic loader, C library and libstdc++ under -L, where the
# cross compiler's packages put them.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${CMAKE_SYSTEM_PROCESSOR} -L /usr/${cst_triplet})
# The package's Depends come from the target's libraries, where the cross compiler's
# packages put them (cmake/deb_package.cmake).
set(CPACK_CST_TARGET_LIBRARIES /usr/${cst_triplet}/lib)
