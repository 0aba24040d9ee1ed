# 64-bit IBM Z Linux, big-endian and with an unsigned char, which proves that the
# programs write every byte layout as on the PC: Debian's g++-s390x-linux-gnu, the tests
# under qemu-s390x.
set(CMAKE_SYSTEM_PROCESSOR s390x)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
