# SPDX-License-Identifier: MIT
# The program's lines on stderr and the environment it reads, written once in
# resources/diagnostics.cmake and turned here into what uses them:
# tickwerk_messages.h, the lines' German texts for the program (with %1, %2,
# … where it fills in the values), and the sections of both manual pages that
# list the lines and the variables, in TICKWERK_MAN_<SECTION>_<LANGUAGE>.
#
# In the table a text is plain; a description is roff, in which
# <<kName|value|…>> stands for the text kName with those values filled in, and
# a value may hold such a reference itself.

# Everything that stops the program, what it says and goes on after, and the
# variables: in roff, one list per language.
foreach(language IN ITEMS EN DE)
    set(TICKWERK_MAN_STOPS_${language} "")
    set(TICKWERK_MAN_GOES_ON_${language} "")
    set(TICKWERK_MAN_ENVIRONMENT_${language} "")
endforeach()
set(TICKWERK_MESSAGE_CONSTANTS "")
set(tickwerk_message_names "")

# A text as a C++ constant, and kept for the references.
function(tickwerk_add_message name text)
    if(text MATCHES "[\"\\\\]")
        message(FATAL_ERROR "The text of ${name} holds a quote or a backslash: ${text}")
    endif()
    if(name IN_LIST tickwerk_message_names)
        message(FATAL_ERROR "${name} is written twice in the table of diagnostics")
    endif()
    set(tickwerk_message_names ${tickwerk_message_names} ${name} PARENT_SCOPE)
    set(tickwerk_message_${name} "${text}" PARENT_SCOPE)
    set(TICKWERK_MESSAGE_CONSTANTS
        "${TICKWERK_MESSAGE_CONSTANTS}inline constexpr char ${name}[] = \"${text}\";\n" PARENT_SCOPE)
endfunction()

# A plain text as roff: its hyphens are minus signs, as typed.
function(tickwerk_roff_text text out)
    string(REPLACE "-" "\\-" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The text with %1, %2, … put in from the values, which are roff already.
function(tickwerk_fill_in text values before after out)
    tickwerk_roff_text("${text}" text)
    set(number 1)
    foreach(value IN LISTS values)
        string(REPLACE "%${number}" "${before}${value}${after}" text "${text}")
        math(EXPR number "${number} + 1")
    endforeach()
    if(text MATCHES "%[1-9]")
        message(FATAL_ERROR "A value is missing for \"${text}\"")
    endif()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The references in that roff replaced, the innermost first.
function(tickwerk_resolve roff out)
    while(roff MATCHES "<<([A-Za-z0-9]+)((\\|[^<>|]*)*)>>")
        set(reference "${CMAKE_MATCH_0}")
        set(name "${CMAKE_MATCH_1}")
        string(REPLACE "|" ";" values "${CMAKE_MATCH_2}")
        list(POP_FRONT values) # the empty one before the first "|"
        if(NOT name IN_LIST tickwerk_message_names)
            message(FATAL_ERROR "${reference}: no text ${name} in the table of diagnostics")
        endif()
        tickwerk_fill_in("${tickwerk_message_${name}}" "${values}" "" "" text)
        string(REPLACE "${reference}" "${text}" roff "${roff}")
    endwhile()
    set(${out} "${roff}" PARENT_SCOPE)
endfunction()

# A part of lines, such as a reason in parentheses: a constant only.
function(tickwerk_text name text)
    tickwerk_add_message(${name} "${text}")
    set(tickwerk_message_names ${tickwerk_message_names} PARENT_SCOPE)
    set(tickwerk_message_${name} "${text}" PARENT_SCOPE)
    set(TICKWERK_MESSAGE_CONSTANTS "${TICKWERK_MESSAGE_CONSTANTS}" PARENT_SCOPE)
endfunction()

# A line: its text, the example values the pages fill in (in italics, as the
# parts that vary), and what it means in English and German.
#   tickwerk_line(kName STOPS|GOES_ON TEXT "…" [EXAMPLES value…] EN roff DE roff)
function(tickwerk_line name kind)
    cmake_parse_arguments(PARSE_ARGV 2 LINE "" "TEXT;EN;DE" "EXAMPLES")
    if(NOT kind MATCHES "^(STOPS|GOES_ON)$" OR NOT DEFINED LINE_TEXT OR NOT DEFINED LINE_EN
       OR NOT DEFINED LINE_DE)
        message(FATAL_ERROR "tickwerk_line(${name} STOPS|GOES_ON TEXT … EN … DE …)")
    endif()
    tickwerk_add_message(${name} "${LINE_TEXT}")
    tickwerk_fill_in("${LINE_TEXT}" "${LINE_EXAMPLES}" "\\fI" "\\fB" tag)
    foreach(language IN ITEMS EN DE)
        set(list TICKWERK_MAN_${kind}_${language})
        set(${list} "${${list}}.TP\n\\fB${PROJECT_NAME}: ${tag}\\fR\n${LINE_${language}}\n")
        set(${list} "${${list}}" PARENT_SCOPE)
    endforeach()
    set(tickwerk_message_names ${tickwerk_message_names} PARENT_SCOPE)
    set(tickwerk_message_${name} "${LINE_TEXT}" PARENT_SCOPE)
    set(TICKWERK_MESSAGE_CONSTANTS "${TICKWERK_MESSAGE_CONSTANTS}" PARENT_SCOPE)
endfunction()

# Variables read from the environment, and what they do, in English and German.
#   tickwerk_environment(NAMES name… EN roff DE roff)
function(tickwerk_environment)
    cmake_parse_arguments(PARSE_ARGV 0 VARIABLE "" "EN;DE" "NAMES")
    if(NOT VARIABLE_NAMES OR NOT DEFINED VARIABLE_EN OR NOT DEFINED VARIABLE_DE)
        message(FATAL_ERROR "tickwerk_environment(NAMES … EN … DE …)")
    endif()
    list(LENGTH VARIABLE_NAMES count)
    if(count EQUAL 1)
        set(tag ".B ${VARIABLE_NAMES}")
    else()
        list(JOIN VARIABLE_NAMES " \", \" " tag)
        set(tag ".BR ${tag}")
    endif()
    foreach(language IN ITEMS EN DE)
        set(list TICKWERK_MAN_ENVIRONMENT_${language})
        set(${list} "${${list}}.TP\n${tag}\n${VARIABLE_${language}}\n" PARENT_SCOPE)
    endforeach()
endfunction()

include(${PROJECT_SOURCE_DIR}/resources/diagnostics.cmake)

foreach(language IN ITEMS EN DE)
    foreach(section IN ITEMS STOPS GOES_ON ENVIRONMENT)
        set(roff "${TICKWERK_MAN_${section}_${language}}")
        string(REGEX REPLACE "\n$" "" roff "${roff}")
        tickwerk_resolve("${roff}" roff)
        string(CONFIGURE "${roff}" TICKWERK_MAN_${section}_${language} @ONLY)
    endforeach()
endforeach()

# The texts for C++, the toolkit-free core's too: linked as tickwerk::messages.
configure_file(${TICKWERK_RESOURCES_DIR}/tickwerk_messages.h.in
               ${TICKWERK_GENERATED_RESOURCES}/messages/tickwerk_messages.h @ONLY)
add_library(tickwerk_messages INTERFACE)
target_include_directories(tickwerk_messages INTERFACE ${TICKWERK_GENERATED_RESOURCES}/messages)
add_library(tickwerk::messages ALIAS tickwerk_messages)
