# Writes the desktop entry: the fixed keys of the template (Name is the product's, the same in
# every language), then GenericName and Comment in English and in every locale of the message
# catalogue, from its appTitle (a localized title in most languages) and appDescription.
# A regional catalogue file that lacks a key leaves it to its language, as desktop entries do.
#   cmake -DTEMPLATE=… -DCATALOGUE_DIR=… -DWINDOW_CLASS=… -DOUTPUT=… -P generate-desktop-entry.cmake

# A value on one line, as the desktop entry format escapes it.
function(escape_value value output)
    string(REPLACE "\\" "\\\\" value "${value}")
    string(REPLACE "\n" "\\n" value "${value}")
    string(REPLACE "\r" "\\r" value "${value}")
    string(REPLACE "\t" "\\t" value "${value}")
    string(REGEX REPLACE "^ " "\\\\s" value "${value}")
    set(${output} "${value}" PARENT_SCOPE)
endfunction()

function(read_text json key output)
    string(JSON value ERROR_VARIABLE missing GET "${json}" "${key}")
    if(missing)
        set(value "")
    endif()
    escape_value("${value}" value)
    set(${output} "${value}" PARENT_SCOPE)
endfunction()

set(CORDAWAY_WINDOW_CLASS "${WINDOW_CLASS}")
configure_file("${TEMPLATE}" "${OUTPUT}.part" @ONLY)
file(READ "${OUTPUT}.part" entry)

file(GLOB catalogue_files "${CATALOGUE_DIR}/*.json")
list(SORT catalogue_files)
list(REMOVE_ITEM catalogue_files "${CATALOGUE_DIR}/en.json")
file(READ "${CATALOGUE_DIR}/en.json" english)
set(desktop_keys GenericName Comment)
set(catalogue_keys appTitle appDescription)
foreach(desktop_key catalogue_key IN ZIP_LISTS desktop_keys catalogue_keys)
    read_text("${english}" "${catalogue_key}" text)
    string(APPEND entry "${desktop_key}=${text}\n")
    foreach(file IN LISTS catalogue_files)
        get_filename_component(locale "${file}" NAME_WE)
        file(READ "${file}" json)
        read_text("${json}" "${catalogue_key}" text)
        if(NOT text STREQUAL "")
            string(APPEND entry "${desktop_key}[${locale}]=${text}\n")
        endif()
    endforeach()
endforeach()

file(WRITE "${OUTPUT}.part" "${entry}")
file(RENAME "${OUTPUT}.part" "${OUTPUT}")
