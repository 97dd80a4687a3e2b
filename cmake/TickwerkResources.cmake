# SPDX-License-Identifier: MIT
# The program's identity, shared by the Qt program and the toolkit-free
# builds, and written nowhere else: the executable's name (the project's),
# the name the windows show, the description (German, as the program speaks,
# and in English for the catalogues that take English as their default), the
# version as the version record writes it and its release date, and the
# files generated from them and from the author, website and app id settings.

# The version record writes the minor version with two digits: 1.0 -> "1.00".
if(PROJECT_VERSION_MINOR LESS 10)
    set(TICKWERK_FILE_VERSION "${PROJECT_VERSION_MAJOR}.0${PROJECT_VERSION_MINOR}")
else()
    set(TICKWERK_FILE_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}")
endif()
# The day this version was released: the AppStream record's release, the
# Debian changelog's entry and the manual page carry it. Set anew with the
# version.
set(TICKWERK_RELEASE_DATE "2026-12-18")
# The year of the copyright the version record claims.
string(SUBSTRING "${TICKWERK_RELEASE_DATE}" 0 4 TICKWERK_RELEASE_YEAR)
set(TICKWERK_PRODUCT_NAME "Tickwerk")
set(TICKWERK_SUMMARY "Shows how long the computer has been running")

# The app id names files and goes into XML unescaped: reverse-DNS, as the
# freedesktop.org desktop entries and AppStream have it.
if(NOT TICKWERK_APP_ID MATCHES "^[A-Za-z_][A-Za-z0-9_-]*(\\.[A-Za-z_][A-Za-z0-9_-]*)+$")
    message(FATAL_ERROR "TICKWERK_APP_ID \"${TICKWERK_APP_ID}\" is no reverse-DNS name such as org.example.Tickwerk")
endif()

# The author's settings and the website go into C string literals and into XML.
foreach(setting IN ITEMS TICKWERK_AUTHOR TICKWERK_AUTHOR_NAME TICKWERK_WEBSITE)
    string(REPLACE "\\" "\\\\" escaped "${${setting}}")
    string(REPLACE "\"" "\\\"" ${setting}_LITERAL "${escaped}")
    string(REPLACE "&" "&amp;" escaped "${${setting}}")
    string(REPLACE "<" "&lt;" escaped "${escaped}")
    string(REPLACE ">" "&gt;" ${setting}_XML "${escaped}")
endforeach()

set(TICKWERK_RESOURCES_DIR ${PROJECT_SOURCE_DIR}/resources)
set(TICKWERK_ICONS_DIR ${TICKWERK_RESOURCES_DIR}/icons)
set(TICKWERK_ICON_ICO ${TICKWERK_ICONS_DIR}/tickwerk.ico)
set(TICKWERK_GENERATED_RESOURCES ${PROJECT_BINARY_DIR}/resources)

set(TICKWERK_DESKTOP_FILE ${TICKWERK_GENERATED_RESOURCES}/${TICKWERK_APP_ID}.desktop)
set(TICKWERK_METAINFO_FILE ${TICKWERK_GENERATED_RESOURCES}/${TICKWERK_APP_ID}.metainfo.xml)
# The executable's icon and German version record, compiled by rc or windres.
set(TICKWERK_RC_FILE ${TICKWERK_GENERATED_RESOURCES}/tickwerk.rc)
# Its application manifest, in a resource script of its own.
set(TICKWERK_MANIFEST_FILE ${TICKWERK_GENERATED_RESOURCES}/tickwerk.manifest)
set(TICKWERK_MANIFEST_RC_FILE ${TICKWERK_GENERATED_RESOURCES}/tickwerk_manifest.rc)

configure_file(${TICKWERK_RESOURCES_DIR}/tickwerk.desktop.in ${TICKWERK_DESKTOP_FILE} @ONLY)
configure_file(${TICKWERK_RESOURCES_DIR}/tickwerk.metainfo.xml.in ${TICKWERK_METAINFO_FILE} @ONLY)
configure_file(${TICKWERK_RESOURCES_DIR}/tickwerk.rc.in ${TICKWERK_RC_FILE} @ONLY)
configure_file(${TICKWERK_RESOURCES_DIR}/tickwerk.manifest.in ${TICKWERK_MANIFEST_FILE} @ONLY)
configure_file(${TICKWERK_RESOURCES_DIR}/tickwerk_manifest.rc.in ${TICKWERK_MANIFEST_RC_FILE} @ONLY)

# The same facts for C++: the windows and the tests include tickwerk_version.h
# by linking tickwerk::version.
configure_file(${TICKWERK_RESOURCES_DIR}/tickwerk_version.h.in
               ${TICKWERK_GENERATED_RESOURCES}/include/tickwerk_version.h @ONLY)
add_library(tickwerk_version INTERFACE)
target_include_directories(tickwerk_version INTERFACE ${TICKWERK_GENERATED_RESOURCES}/include)
add_library(tickwerk::version ALIAS tickwerk_version)
