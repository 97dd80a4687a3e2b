# SPDX-License-Identifier: MIT
# Builds German locales with made-up time formats into OUTPUT_DIR (used as
# LOCPATH), from TEMPLATE: one whose time format is itself (%X), one that
# goes round through the 12-hour format (%r, itself %X), one with a new
# line in it and one that starts with a right-to-left override.
if(NOT OUTPUT_DIR OR NOT TEMPLATE)
    message(FATAL_ERROR "OUTPUT_DIR and TEMPLATE must be set")
endif()
find_program(LOCALEDEF localedef REQUIRED)

foreach(entry IN ITEMS
        "tickwerk_itself|%X|%I:%M:%S %p"
        "tickwerk_round|%r|%X"
        "tickwerk_newline|%H:%M<U000A>%S|%I:%M:%S %p"
        "tickwerk_override|<U202E>%H:%M:%S|%I:%M:%S %p")
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 NAME)
    list(GET parts 1 T_FMT)
    list(GET parts 2 T_FMT_AMPM)
    set(target "${OUTPUT_DIR}/${NAME}")
    if(EXISTS "${target}/LC_TIME")
        continue()
    endif()
    set(source "${OUTPUT_DIR}/sources/${NAME}")
    configure_file("${TEMPLATE}" "${source}" @ONLY)
    file(MAKE_DIRECTORY "${target}")
    # localedef exits non-zero for harmless warnings; judge by what it wrote.
    execute_process(COMMAND "${LOCALEDEF}" -i "${source}" -f UTF-8 "${target}"
                    OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
    if(NOT EXISTS "${target}/LC_TIME")
        message(FATAL_ERROR "localedef could not build ${NAME} (${status}):\n${output}")
    endif()
    message(STATUS "built locale ${NAME}")
endforeach()
