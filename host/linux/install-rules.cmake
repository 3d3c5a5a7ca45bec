# Installed as lib/cordaway/{cordaway, cordaway-cli, the two libraries, a link to adb}, with links
# in bin/: the bridge resolves its own executable's real path and finds adb beside it. The
# desktop's files go where freedesktop.org's specifications and Debian look for them.
install(TARGETS cordaway cordaway-cli RUNTIME DESTINATION lib/cordaway)
install(TARGETS cordaway_core cordaway_app LIBRARY DESTINATION lib/cordaway)
# adb is linked, never copied: the package's comes with the adb package and its updates. The link
# is relative when adb is in the prefix, as it is in the package.
install(CODE "
    set(adb \"${CORDAWAY_ADB_EXECUTABLE}\")
    set(prefix \"\${CMAKE_INSTALL_PREFIX}\")
    set(installed \"\$ENV{DESTDIR}\${prefix}\")
    string(FIND \"\${adb}\" \"\${prefix}/\" in_prefix)
    if(in_prefix EQUAL 0)
        file(RELATIVE_PATH adb \"\${prefix}/lib/cordaway\" \"\${adb}\")
    endif()
    file(MAKE_DIRECTORY \"\${installed}/bin\" \"\${installed}/lib/cordaway\")
    file(CREATE_LINK \"\${adb}\" \"\${installed}/lib/cordaway/adb\" SYMBOLIC)
    foreach(program cordaway cordaway-cli)
        file(CREATE_LINK \"../lib/cordaway/\${program}\" \"\${installed}/bin/\${program}\" SYMBOLIC)
    endforeach()
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${installed}/lib/cordaway/adb\"
         \"\${installed}/bin/cordaway\" \"\${installed}/bin/cordaway-cli\")")

install(FILES "${desktop_entry}" DESTINATION share/applications)
install(FILES "${metainfo}" DESTINATION share/metainfo)
foreach(size IN LISTS icon_sizes)
    install(FILES "${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}/${CORDAWAY_APP_ID}.png"
            DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES "${icon_source}" DESTINATION share/icons/hicolor/scalable/apps
        RENAME "${CORDAWAY_APP_ID}.svg")

install(CODE "set(CORDAWAY_MAN_PAGES \"${man_pages}\")\nset(CORDAWAY_GZIP \"${GZIP}\")")
install(SCRIPT install-man-pages.cmake)

install(FILES cordaway-cli.bash DESTINATION share/bash-completion/completions
        RENAME cordaway-cli)
install(FILES _cordaway-cli DESTINATION share/zsh/vendor-completions)

# The user service of the automatic mode runs the installed command, so its path is the prefix
# installed to (the package's /usr, or the one given to cmake --install), known only when
# installing. Installed, not enabled.
install(CODE "configure_file(\"${CMAKE_CURRENT_SOURCE_DIR}/cordaway-watch.service.in\"
                             \"${CMAKE_CURRENT_BINARY_DIR}/installed/cordaway-watch.service\" @ONLY)")
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/installed/cordaway-watch.service"
        DESTINATION lib/systemd/user)
