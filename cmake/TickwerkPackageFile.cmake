# SPDX-License-Identifier: MIT
# Run by CPack once the package is packed: writes package.txt beside it with
# what the package check takes, one a line: the package file as CPack named
# it, the package name, its version and the app id.
list(LENGTH CPACK_PACKAGE_FILES count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one package file, CPack wrote: ${CPACK_PACKAGE_FILES}")
endif()
# CPack names the file where it packed it; it copies it here next.
cmake_path(GET CPACK_PACKAGE_FILES FILENAME package_file)
file(WRITE ${CPACK_PACKAGE_DIRECTORY}/package.txt
     "${CPACK_PACKAGE_DIRECTORY}/${package_file}\n${CPACK_PACKAGE_NAME}\n"
     "${CPACK_PACKAGE_VERSION}\n${CPACK_TICKWERK_APP_ID}\n")
