# SPDX-License-Identifier: MIT
# Compiles the locales the tests run under into OUTPUT_DIR (used as LOCPATH),
# so the tests neither need nor change the system's installed locales.
if(NOT OUTPUT_DIR)
    message(FATAL_ERROR "OUTPUT_DIR is not set")
endif()
find_program(LOCALEDEF localedef REQUIRED)

foreach(entry IN ITEMS de_DE:UTF-8 en_US:UTF-8 ja_JP:EUC-JP ar_EG:UTF-8)
    string(REPLACE ":" ";" parts "${entry}")
    list(GET parts 0 source)
    list(GET parts 1 charmap)
    set(target "${OUTPUT_DIR}/${source}.${charmap}")
    if(EXISTS "${target}/LC_TIME")
        continue()
    endif()
    file(MAKE_DIRECTORY "${target}")
    # localedef exits non-zero for harmless warnings; judge by what it wrote.
    execute_process(COMMAND "${LOCALEDEF}" -i "${source}" -f "${charmap}" "${target}"
                    OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
    if(NOT EXISTS "${target}/LC_TIME")
        message(FATAL_ERROR "localedef could not build ${source}.${charmap} (${status}):\n${output}")
    endif()
    message(STATUS "built locale ${source}.${charmap}")
endforeach()
