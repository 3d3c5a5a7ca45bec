# Writes the AppStream file: the template's fixed fields, and the summary in English and in every
# locale of the message catalogue, from its appDescription (the desktop entry's Comment), and the
# description's paragraphs (the package's too), one <p> each.
#   cmake -DTEMPLATE=… -DCATALOGUE_DIR=… -DDESCRIPTION=… -DAPP_ID=… -DVERSION=… -DRELEASE_DATE=…
#         -DHOMEPAGE=… -DOUTPUT=… -P generate-metainfo.cmake
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/catalogue-texts.cmake")

function(escape_xml text output)
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "<" "&lt;" text "${text}")
    string(REPLACE ">" "&gt;" text "${text}")
    set(${output} "${text}" PARENT_SCOPE)
endfunction()

catalogue_texts("${CATALOGUE_DIR}" appDescription locales texts)
set(CORDAWAY_SUMMARIES "")
foreach(locale text IN ZIP_LISTS locales texts)
    escape_xml("${text}" text)
    if(locale STREQUAL "en")
        string(APPEND CORDAWAY_SUMMARIES "  <summary>${text}</summary>\n")
    else()
        string(APPEND CORDAWAY_SUMMARIES "  <summary xml:lang=\"${locale}\">${text}</summary>\n")
    endif()
endforeach()
string(REGEX REPLACE "\n$" "" CORDAWAY_SUMMARIES "${CORDAWAY_SUMMARIES}")

file(READ "${DESCRIPTION}" description)
escape_xml("${description}" description)
string(STRIP "${description}" description)
string(REGEX REPLACE "\n\n+" ";" paragraphs "${description}")
set(CORDAWAY_DESCRIPTION "  <description>\n")
foreach(paragraph IN LISTS paragraphs)
    string(REPLACE "\n" " " paragraph "${paragraph}")
    string(APPEND CORDAWAY_DESCRIPTION "    <p>${paragraph}</p>\n")
endforeach()
string(APPEND CORDAWAY_DESCRIPTION "  </description>")

escape_xml("${APP_ID}" CORDAWAY_APP_ID)
escape_xml("${VERSION}" CORDAWAY_VERSION)
escape_xml("${RELEASE_DATE}" CORDAWAY_RELEASE_DATE)
escape_xml("${HOMEPAGE}" CORDAWAY_HOMEPAGE)
configure_file("${TEMPLATE}" "${OUTPUT}.part" @ONLY)
file(RENAME "${OUTPUT}.part" "${OUTPUT}")
