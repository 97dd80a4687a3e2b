# SPDX-License-Identifier: MIT
# The installed program, packed by CPack. On Linux a Debian package:
# cpack -G DEB in a build folder writes <name>_<version>_<arch>.deb, and
# package.txt beside it names it. On Windows an installer and a portable zip:
# <name>-<version>-win64.exe and .zip.
if(APPLE)
    return()
endif()

set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
# The same version the program and its version record show.
set(CPACK_PACKAGE_VERSION ${TICKWERK_FILE_VERSION})
# Packages name their author standing alone, not as the About window's credit does.
set(CPACK_PACKAGE_VENDOR "${TICKWERK_AUTHOR_NAME}")
set(CPACK_STRIP_FILES ON)
# The build's time for CPack's own dates too.
set(CPACK_TICKWERK_SOURCE_DATE_EPOCH ${TICKWERK_SOURCE_DATE_EPOCH})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/TickwerkPackageTimes.cmake)

if(WIN32)
    # NSIS (Debian's nsis package has makensis) builds a 64-bit installer
    # for Program Files\<product> with a Start-menu shortcut and an
    # uninstaller that Windows lists with name, version, publisher, icon, size
    # and folder. Its script is cmake/NSIS.template.in, found there before
    # CPack's own, which writes the shortcut itself.
    set(CPACK_GENERATOR NSIS ZIP)
    set(CPACK_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})
    set(TICKWERK_WINDOWS_PACKAGE_NAME ${PROJECT_NAME}-${TICKWERK_FILE_VERSION}-win64)
    set(CPACK_PACKAGE_FILE_NAME ${TICKWERK_WINDOWS_PACKAGE_NAME})
    set(CPACK_PACKAGE_INSTALL_DIRECTORY ${TICKWERK_PRODUCT_NAME})
    set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY ${TICKWERK_PRODUCT_NAME})
    set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
    set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
    set(CPACK_NSIS_DEFINES "Target amd64-unicode")
    set(CPACK_NSIS_PACKAGE_NAME ${TICKWERK_PRODUCT_NAME})
    set(CPACK_NSIS_DISPLAY_NAME ${TICKWERK_PRODUCT_NAME})
    set(CPACK_NSIS_INSTALLED_ICON_NAME ${PROJECT_NAME}.exe)
    set(CPACK_NSIS_MUI_ICON ${TICKWERK_ICON_ICO})
    # The uninstaller shows the About window's larger picture.
    set(CPACK_NSIS_MUI_UNIICON ${TICKWERK_ICONS_DIR}/tickwerk-about.ico)
    # Tickwerk's own pictures (resources/icons/render-icons.sh draws them)
    # and name on the pages, in place of NSIS's.
    set(CPACK_NSIS_MUI_WELCOMEFINISHPAGE_BITMAP ${TICKWERK_ICONS_DIR}/tickwerk-installer.bmp)
    set(CPACK_NSIS_MUI_HEADERIMAGE ${TICKWERK_ICONS_DIR}/tickwerk-installer-header.bmp)
    # Beside them, the same drawn for 144 and 192 DPI, which the installer
    # picks from by the screen's.
    set(CPACK_TICKWERK_PICTURES_DIR ${TICKWERK_ICONS_DIR})
    set(CPACK_NSIS_BRANDING_TEXT "${TICKWERK_PRODUCT_NAME} ${TICKWERK_FILE_VERSION}")
    set(CPACK_NSIS_MUI_FINISHPAGE_RUN ${PROJECT_NAME}.exe)
    set(CPACK_TICKWERK_FINISHPAGE_RUN_TEXT "${TICKWERK_PRODUCT_NAME} starten")
    # What installer and uninstaller say when the program runs, and while
    # they replace an earlier copy.
    set(CPACK_TICKWERK_RUNNING_TEXT
        "${TICKWERK_PRODUCT_NAME} läuft noch. Bitte beenden Sie ${TICKWERK_PRODUCT_NAME} und wählen Sie dann „Wiederholen“.")
    set(CPACK_TICKWERK_RUNNING_ABORT_TEXT "Abgebrochen: ${TICKWERK_PRODUCT_NAME} läuft noch.")
    set(CPACK_TICKWERK_REMOVE_EARLIER_TEXT "Frühere Installation entfernen:")
    set(CPACK_NSIS_URL_INFO_ABOUT "https://${TICKWERK_WEBSITE}/")
    set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
    # The installer's version record; Windows wants four numbers.
    set(CPACK_TICKWERK_VERSION_QUAD ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0.0)
    set(CPACK_TICKWERK_INSTALLER_DESCRIPTION "Installationsprogramm für ${TICKWERK_PRODUCT_NAME}")
    string(SUBSTRING ${TICKWERK_RELEASE_DATE} 0 4 release_year)
    set(CPACK_TICKWERK_COPYRIGHT "© ${release_year} ${TICKWERK_AUTHOR_NAME}")
    include(CPack)
    return()
endif()

set(CPACK_GENERATOR DEB)
# Debian describes its packages in English, the synopsis starting in lower
# case; the program itself speaks German.
string(SUBSTRING "${TICKWERK_SUMMARY}" 0 1 first_letter)
string(SUBSTRING "${TICKWERK_SUMMARY}" 1 -1 rest)
string(TOLOWER "${first_letter}" first_letter)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${first_letter}${rest}")
set(CPACK_PACKAGE_DESCRIPTION
    "${TICKWERK_PRODUCT_NAME} shows in a small window how long the computer has been running:\n\
in milliseconds and in hours and minutes, rewritten ten times a second, and\n\
the time of day. Its window, menu and messages are in German.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://${TICKWERK_WEBSITE}/")

if(NOT DEFINED CPACK_DEBIAN_PACKAGE_MAINTAINER)
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TICKWERK_AUTHOR_NAME} <${TICKWERK_AUTHOR_EMAIL}>")
endif()
# The package lays out what `cmake --install` does, where the build says: the
# package preset builds for /usr, where a Debian package belongs.
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The libraries come from what the binary links; the fonts its faces map onto
# (cmake/TickwerkFaces.cmake) are loaded at run time, so no library scan finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
list(JOIN TICKWERK_FACE_PACKAGES ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
# Qt's Wayland platform, without which a Wayland session runs the program on
# XWayland; Qt loads it at run time.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)

include(GNUInstallDirs)

# The copyright file in Debian's machine-readable format: every file under
# the licence in LICENSE, with LICENSE's copyright line and its text, each
# line indented by one space and an empty one written as " .".
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
if(NOT licence MATCHES "\nCopyright \\(c\\) ([^\n]+)\n\n(Permission .*)$")
    message(FATAL_ERROR "LICENSE holds no copyright line followed by the licence text")
endif()
set(TICKWERK_COPYRIGHT_HOLDERS "${CMAKE_MATCH_1}")
string(STRIP "${CMAKE_MATCH_2}" licence_text)
string(REPLACE "\n" "\n " licence_text " ${licence_text}")
string(REPLACE "\n \n" "\n .\n" TICKWERK_LICENCE_TEXT "${licence_text}")
set(copyright ${TICKWERK_GENERATED_RESOURCES}/copyright)
configure_file(${TICKWERK_RESOURCES_DIR}/copyright.in ${copyright} @ONLY)
install(FILES ${copyright} DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The manual pages, English and German, and the changelog, gzipped as Debian
# keeps them: the changelog has one entry, the release of this version.
string(TOUPPER ${PROJECT_NAME} TICKWERK_MAN_TITLE)
execute_process(COMMAND date --utc --rfc-email --date=${TICKWERK_RELEASE_DATE}
                OUTPUT_VARIABLE TICKWERK_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
set(man_page ${TICKWERK_GENERATED_RESOURCES}/man/${PROJECT_NAME}.1)
set(german_man_page ${TICKWERK_GENERATED_RESOURCES}/man/de/${PROJECT_NAME}.1)
set(changelog ${TICKWERK_GENERATED_RESOURCES}/changelog)
configure_file(${TICKWERK_RESOURCES_DIR}/tickwerk.1.in ${man_page} @ONLY)
configure_file(${TICKWERK_RESOURCES_DIR}/tickwerk.de.1.in ${german_man_page} @ONLY)
# The tests read the pages as they are installed, less the gzip.
set(TICKWERK_MAN_PAGE ${man_page})
set(TICKWERK_GERMAN_MAN_PAGE ${german_man_page})
configure_file(${TICKWERK_RESOURCES_DIR}/changelog.in ${changelog} @ONLY)
find_program(GZIP_EXECUTABLE gzip REQUIRED)
add_custom_command(OUTPUT ${man_page}.gz ${german_man_page}.gz ${changelog}.gz
    COMMAND ${GZIP_EXECUTABLE} --best --no-name --keep --force ${man_page} ${german_man_page}
            ${changelog}
    DEPENDS ${man_page} ${german_man_page} ${changelog}
    VERBATIM)
add_custom_target(tickwerk_manual_and_changelog ALL
    DEPENDS ${man_page}.gz ${german_man_page}.gz ${changelog}.gz)
install(FILES ${man_page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${german_man_page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/de/man1)
install(FILES ${changelog}.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# What the package check needs to know, handed through CPack's configuration.
set(CPACK_TICKWERK_APP_ID ${TICKWERK_APP_ID})
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/TickwerkPackageFile.cmake)

include(CPack)
