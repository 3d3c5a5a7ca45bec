# Writes the desktop entry: the fixed keys of the template (Name is the product's, the same in
# every language), then GenericName and Comment in English and in every locale of the message
# catalogue, from its appTitle (a localized title in most languages) and appDescription.
# A regional catalogue file that lacks a key leaves it to its language, as desktop entries do.
#   cmake -DTEMPLATE=… -DCATALOGUE_DIR=… -DAPP_ID=… -DWINDOW_CLASS=… -DOUTPUT=…
#         -P generate-desktop-entry.cmake
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/catalogue-texts.cmake")

# A value on one line, as the desktop entry format escapes it.
function(escape_value value output)
    string(REPLACE "\\" "\\\\" value "${value}")
    string(REPLACE "\n" "\\n" value "${value}")
    string(REPLACE "\r" "\\r" value "${value}")
    string(REPLACE "\t" "\\t" value "${value}")
    string(REGEX REPLACE "^ " "\\\\s" value "${value}")
    set(${output} "${value}" PARENT_SCOPE)
endfunction()

set(CORDAWAY_APP_ID "${APP_ID}")
set(CORDAWAY_WINDOW_CLASS "${WINDOW_CLASS}")
configure_file("${TEMPLATE}" "${OUTPUT}.part" @ONLY)
file(READ "${OUTPUT}.part" entry)

set(desktop_keys GenericName Comment)
set(catalogue_keys appTitle appDescription)
foreach(desktop_key catalogue_key IN ZIP_LISTS desktop_keys catalogue_keys)
    catalogue_texts("${CATALOGUE_DIR}" "${catalogue_key}" locales texts)
    foreach(locale text IN ZIP_LISTS locales texts)
        escape_value("${text}" text)
        if(locale STREQUAL "en")
            string(APPEND entry "${desktop_key}=${text}\n")
        else()
            string(APPEND entry "${desktop_key}[${locale}]=${text}\n")
        endif()
    endforeach()
endforeach()

file(WRITE "${OUTPUT}.part" "${entry}")
file(RENAME "${OUTPUT}.part" "${OUTPUT}")
