# SPDX-License-Identifier: MIT
# Builds that reproduce: every time the build writes down is the one
# SOURCE_DATE_EPOCH names, as Debian's tooling sets it. When the caller set
# none, it is the last commit's time; in a tree without its git history, the
# release date's midnight (UTC). Linkers and custom commands run with it
# set: the Windows linker writes it into the program's header, Qt's rcc for
# the files it compiles in; compilers are left alone, since nothing here asks
# them for the date, and a new commit only links anew. CPack's run sets it for
# itself (TickwerkPackageTimes.cmake): the packages' file dates, and the
# header that strip writes anew.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(TICKWERK_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
    find_package(Git QUIET)
    if(GIT_FOUND)
        execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
                        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                        OUTPUT_VARIABLE TICKWERK_SOURCE_DATE_EPOCH
                        OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        # A new commit configures anew.
        execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --absolute-git-dir
                        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                        OUTPUT_VARIABLE git_dir OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        if(EXISTS "${git_dir}/logs/HEAD")
            set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${git_dir}/logs/HEAD")
        endif()
    endif()
    if(NOT TICKWERK_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
        execute_process(COMMAND date --utc --date=${TICKWERK_RELEASE_DATE} +%s
                        OUTPUT_VARIABLE TICKWERK_SOURCE_DATE_EPOCH
                        OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    endif()
endif()
message(STATUS "Times written by the build: SOURCE_DATE_EPOCH=${TICKWERK_SOURCE_DATE_EPOCH}")

set(launcher "${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${TICKWERK_SOURCE_DATE_EPOCH}")
foreach(rule IN ITEMS LINK CUSTOM)
    set_property(GLOBAL PROPERTY RULE_LAUNCH_${rule} "${launcher}")
endforeach()
