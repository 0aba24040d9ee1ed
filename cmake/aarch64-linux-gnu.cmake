# 64-bit ARM Linux (a Raspberry Pi 3 and later), little-endian like the PC, but with
# an unsigned char: Debian's g++-aarch64-linux-gnu, the tests under qemu-aarch64.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
