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
# Qt for Windows (scripts/windows-qt/build-qt.sh prints its folder) is a
# target root too; its tools (moc, rcc, uic) are the host's own Qt 6.
set(TICKWERK_QT_WINDOWS_PREFIX "" CACHE PATH "Qt for Windows, as built by scripts/windows-qt/build-qt.sh")
if(TICKWERK_QT_WINDOWS_PREFIX)
    list(APPEND CMAKE_FIND_ROOT_PATH ${TICKWERK_QT_WINDOWS_PREFIX})
    set(QT_HOST_PATH /usr)
    execute_process(COMMAND gcc -print-multiarch OUTPUT_VARIABLE TICKWERK_HOST_MULTIARCH
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${TICKWERK_HOST_MULTIARCH}/cmake)
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TICKWERK_QT_WINDOWS_PREFIX)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The toolchain's runtime DLLs are nowhere on a Windows or Wine path: link
# them in, so each .exe runs on its own.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# Each function and object in a section of its own, so that the linker
# drops what is never called, of the program as of the static Qt.
set(CMAKE_C_FLAGS_INIT "-ffunction-sections -fdata-sections")
set(CMAKE_CXX_FLAGS_INIT "-ffunction-sections -fdata-sections")
string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -Wl,--gc-sections")
# Qt names Direct3D's DLLs for code that raster-drawn widgets never call;
# build-qt.sh leaves import libraries here that load them only when called,
# found before mingw-w64's own.
if(TICKWERK_QT_WINDOWS_PREFIX)
    string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -L${TICKWERK_QT_WINDOWS_PREFIX}/lib/delayload")
endif()

find_program(TICKWERK_WINE NAMES wine64 wine)
if(TICKWERK_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${TICKWERK_WINE})
endif()
