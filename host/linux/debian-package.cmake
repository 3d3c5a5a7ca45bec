# The Debian package, built by CPack from this build's install rules:
#   cpack -G DEB --config build/release/CPackConfig.cmake   (or the package target)
# gives cordaway_<version>_<arch>.deb, installing under /usr. dpkg-shlibdeps finds the libraries'
# packages; what it cannot see is listed here: the adb the programs link to, and the QML modules
# and fonts the screens load at run time.
set(CORDAWAY_PACKAGE_MAINTAINER "Kelvane Studio <cordaway@kelvane.com>" CACHE STRING
    "The Debian package's maintainer, as \"Name <address>\"")

# The package's documentation: its copyright and its changelog, compressed as Debian has them.
set(changelog "${CMAKE_CURRENT_BINARY_DIR}/changelog")
execute_process(COMMAND date -u -R -d "${CORDAWAY_RELEASE_DATE} 12:00"
                OUTPUT_VARIABLE CORDAWAY_RELEASE_TIME OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
configure_file(changelog.in "${changelog}" @ONLY)
add_custom_command(OUTPUT "${changelog}.gz"
    COMMAND "${GZIP}" -9nc "${changelog}" > "${changelog}.gz"
    DEPENDS "${changelog}")
add_custom_target(cordaway_changelog ALL DEPENDS "${changelog}.gz")
install(FILES copyright "${changelog}.gz" DESTINATION share/doc/cordaway)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cordaway)
set(CPACK_PACKAGE_VENDOR "Kelvane Studio")
set(CPACK_PACKAGE_CONTACT "${CORDAWAY_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${homepage}")
# The summary is the catalogue's English description, as the desktop entry's Comment says it.
file(READ "${catalogue_dir}/en.json" english)
string(JSON summary GET "${english}" appDescription)
file(READ description.txt description)
string(STRIP "${description}" description)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${summary}")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${description}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "adb, qml6-module-qtquick, qml6-module-qtquick-controls, qml6-module-qtquick-layouts, \
qml6-module-qtquick-templates, qml6-module-qtquick-window, qml6-module-qtquick-dialogs, \
qml6-module-qtquick-shapes, qml6-module-qtqml, qml6-module-qtqml-models, \
qml6-module-qtqml-workerscript")
# The screens' fonts: without them the texts fall back to another font, in some scripts to none.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-core, fonts-noto-cjk, qt6-translations-l10n")
include(CPack)
