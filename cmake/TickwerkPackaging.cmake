# SPDX-License-Identifier: MIT
# A Debian package of the installed program: cpack -G DEB in a build folder
# writes <name>_<version>_<arch>.deb, and package.txt beside it names it.
if(NOT UNIX OR APPLE)
    return()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
# The same version the program and its version record show.
set(CPACK_PACKAGE_VERSION ${TICKWERK_FILE_VERSION})
set(CPACK_PACKAGE_VENDOR "${TICKWERK_AUTHOR}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION} / shows the computer's uptime")
set(CPACK_PACKAGE_DESCRIPTION
    "${TICKWERK_PRODUCT_NAME} zeigt in einem kleinen Fenster, wie lange der Computer schon läuft:\n\
in Millisekunden, in Stunden und Minuten und dazu die Uhrzeit.\n\
.\n\
${TICKWERK_PRODUCT_NAME} shows in a small German-language window how long the computer has\n\
been running, in milliseconds and in hours and minutes, and the time of day.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://${TICKWERK_WEBSITE}/")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

if(NOT DEFINED CPACK_DEBIAN_PACKAGE_MAINTAINER)
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TICKWERK_AUTHOR}")
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The libraries come from what the binary links; the fonts its faces map onto
# (see fonts.cpp) are loaded at run time, so no library scan finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")

# What the package check needs to know, handed through CPack's configuration.
set(CPACK_TICKWERK_APP_ID ${TICKWERK_APP_ID})
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/TickwerkPackageFile.cmake)

include(CPack)
