# Writes a manual page from a program's own --help, so the two cannot drift: the usage lines
# make the synopsis (with each command's explanation under COMMANDS when there are several), an
# "Options:" block the options, an "Exit status:" paragraph the exit status, and every other
# paragraph the description. The template adds the name and the sections --help does not hold.
# The help is read in English, without the environment's server port; the adb path it shows
# beside the build's executable becomes @CORDAWAY_INSTALLED_ADB@, which the install fills in, and
# the program is named by its name alone.
# The template's @CORDAWAY_SECTIONS@, @CORDAWAY_VERSION@ and @CORDAWAY_RELEASE_DATE@ are filled in.
#   cmake -DPROGRAM=… -DTEMPLATE=… -DVERSION=… -DRELEASE_DATE=… -DOUTPUT=…
#         -P generate-man-page.cmake
cmake_minimum_required(VERSION 3.25)

# CMake lists split at ';': the help's own ones stand in for each other until written out.
set(semicolon "@CORDAWAY_SEMICOLON@")

# One line of text as roff reads it: backslashes kept, no line taken for a request, options'
# dashes ASCII.
function(roff_text text output)
    string(REPLACE "\\" "\\e" text "${text}")
    string(REGEX REPLACE "(^|[] [(|,])--" "\\1\\\\-\\\\-" text "${text}")
    string(REGEX REPLACE "(^|[] [(|,])-" "\\1\\\\-" text "${text}")
    string(REGEX REPLACE "^([.'])" "\\\\&\\1" text "${text}")
    string(REPLACE "${semicolon}" ";" text "${text}")
    set(${output} "${text}" PARENT_SCOPE)
endfunction()

function(append_section title body output)
    if(NOT body STREQUAL "")
        string(APPEND ${output} ".SH ${title}\n${body}")
        set(${output} "${${output}}" PARENT_SCOPE)
    endif()
endfunction()

execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env --unset=ANDROID_ADB_SERVER_PORT LANGUAGE=en LC_ALL=C.UTF-8
            QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 "${PROGRAM}" --help
    OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} --help failed (${status})")
endif()
# Qt's usage line names the program as it was started.
get_filename_component(program_name "${PROGRAM}" NAME)
string(REPLACE "${PROGRAM}" "${program_name}" help "${help}")
get_filename_component(program_directory "${PROGRAM}" DIRECTORY)
get_filename_component(program_directory "${program_directory}" REALPATH)
string(REPLACE "${program_directory}/adb" "@CORDAWAY_INSTALLED_ADB@" help "${help}")
string(FIND "${help}" "${program_directory}" build_path)
if(NOT build_path EQUAL -1)
    message(FATAL_ERROR "${PROGRAM} --help names its build folder:\n${help}")
endif()

string(REPLACE ";" "${semicolon}" help "${help}")
string(REPLACE "\n" ";" lines "${help}")
set(synopsis "")
set(commands "")
set(options "")
set(exit_status "")
set(description "")
# What the paragraph being read is: usage, options, exit or description; empty between them.
set(paragraph "")
foreach(line IN LISTS lines)
    if(line STREQUAL "")
        set(paragraph "")
    elseif(paragraph STREQUAL "" AND line MATCHES "^Usage: *(.*)$")
        set(paragraph usage)
        if(NOT "${CMAKE_MATCH_1}" STREQUAL "")
            roff_text("${CMAKE_MATCH_1}" text)
            string(APPEND synopsis "${text}\n")
        endif()
    elseif(paragraph STREQUAL "" AND line STREQUAL "Options:")
        set(paragraph options)
    elseif(paragraph STREQUAL "" AND line MATCHES "^Exit status: *(.*)$")
        set(paragraph exit)
        roff_text("${CMAKE_MATCH_1}" text)
        string(APPEND exit_status "${text}\n")
    elseif(paragraph STREQUAL "usage" AND line MATCHES "^  ([^ ].*)$")
        roff_text("${CMAKE_MATCH_1}" text)
        string(APPEND synopsis "${text}\n.br\n")
        string(APPEND commands ".TP\n\\fB${text}\\fR\n")
    elseif(paragraph STREQUAL "usage" AND line MATCHES "^   +(.*)$")
        roff_text("${CMAKE_MATCH_1}" text)
        string(APPEND commands "${text}\n")
    elseif(paragraph STREQUAL "options" AND line MATCHES "^  ([^ ].*[^ ])   *([^ ].*)$")
        roff_text("${CMAKE_MATCH_1}" option)
        roff_text("${CMAKE_MATCH_2}" text)
        string(APPEND options ".TP\n\\fB${option}\\fR\n${text}\n")
    elseif(paragraph MATCHES "^(options|exit)$")
        string(STRIP "${line}" line)
        roff_text("${line}" text)
        if(paragraph STREQUAL "options")
            string(APPEND options "${text}\n")
        else()
            string(APPEND exit_status "${text}\n")
        endif()
    else()
        if(paragraph STREQUAL "")
            set(paragraph description)
            string(APPEND description ".PP\n")
        endif()
        if(line MATCHES "^ +(.*)$")
            roff_text("${CMAKE_MATCH_1}" text)
            string(APPEND description ".RS\n${text}\n.RE\n")
        else()
            roff_text("${line}" text)
            string(APPEND description "${text}\n")
        endif()
    endif()
endforeach()
# A single synopsis line is the whole usage: it needs no commands of its own.
string(REGEX REPLACE "\n.br\n$" "\n" synopsis "${synopsis}")
string(FIND "${synopsis}" "\n.br\n" several)
if(several EQUAL -1)
    set(commands "")
endif()

set(sections "")
append_section(SYNOPSIS "${synopsis}" sections)
append_section(DESCRIPTION "${description}" sections)
append_section(COMMANDS "${commands}" sections)
append_section(OPTIONS "${options}" sections)
append_section("EXIT STATUS" "${exit_status}" sections)
file(READ "${TEMPLATE}" page)
string(REPLACE "@CORDAWAY_SECTIONS@" "${sections}" page "${page}")
string(REPLACE "@CORDAWAY_VERSION@" "${VERSION}" page "${page}")
string(REPLACE "@CORDAWAY_RELEASE_DATE@" "${RELEASE_DATE}" page "${page}")
file(WRITE "${OUTPUT}.part" "${page}")
file(RENAME "${OUTPUT}.part" "${OUTPUT}")
