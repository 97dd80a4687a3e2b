# SPDX-License-Identifier: MIT
# Cross-compiles for 64-bit Windows with Debian's mingw-w64 toolchain
# (packages g++-mingw-w64-x86-64-posix and binutils-mingw-w64-x86-64):
#   cmake -B build/windows --toolchain cmake/toolchains/x86_64-w64-mingw32.cmake
# When Wine is installed, the built tests run under it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TICKWERK_MINGW_TARGET x86_64-w64-mingw32)
# The posix variant: its C++ library has std::thread and std::mutex.
set(CMAKE_C_COMPILER ${TICKWERK_MINGW_TARGET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TICKWERK_MINGW_TARGET}-g++-posix)
set(CMAKE_RC_COMPILER ${TICKWERK_MINGW_TARGET}-windres)

# Headers, libraries and packages of the target only, tools of the host.
set(CMAKE_FIND_ROOT_PATH /usr/${TICKWERK_MINGW_TARGET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The toolchain's runtime DLLs are nowhere on a Windows or Wine path: link
# them in, so each .exe runs on its own.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

find_program(TICKWERK_WINE NAMES wine64 wine)
if(TICKWERK_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${TICKWERK_WINE})
endif()
