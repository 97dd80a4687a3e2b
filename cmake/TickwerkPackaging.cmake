# SPDX-License-Identifier: MIT
# A Debian package of the installed program: cpack -G DEB in a build folder
# writes tickwerk_1.00_<arch>.deb.
if(NOT UNIX OR APPLE)
    return()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tickwerk)
# The same "1.00" the program and its version record show.
set(CPACK_PACKAGE_VERSION ${TICKWERK_FILE_VERSION})
set(CPACK_PACKAGE_VENDOR "${TICKWERK_AUTHOR}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Zeigt, wie lange der Computer schon läuft / shows the computer's uptime")
set(CPACK_PACKAGE_DESCRIPTION
    "Tickwerk zeigt in einem kleinen Fenster, wie lange der Computer schon läuft:\n\
in Millisekunden, in Stunden und Minuten und dazu die Uhrzeit.\n\
.\n\
Tickwerk shows in a small German-language window how long the computer has\n\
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

include(CPack)
