# Installs the manual pages compressed, as man reads them, naming the adb of this installation:
# the one beside the programs in lib/cordaway. Set by the install rules: CORDAWAY_MAN_PAGES, the
# generated pages; CORDAWAY_GZIP.
set(CORDAWAY_INSTALLED_ADB "${CMAKE_INSTALL_PREFIX}/lib/cordaway/adb")
set(directory "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/man/man1")
file(MAKE_DIRECTORY "${directory}")
foreach(page IN LISTS CORDAWAY_MAN_PAGES)
    get_filename_component(name "${page}" NAME)
    set(installed "${directory}/${name}.gz")
    message(STATUS "Installing: ${installed}")
    configure_file("${page}" "${directory}/${name}" @ONLY)
    # -n: no name or time stamp, so the same page gives the same file.
    execute_process(COMMAND "${CORDAWAY_GZIP}" -9nf "${directory}/${name}"
                    COMMAND_ERROR_IS_FATAL ANY)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${installed}")
endforeach()
