# The Debian package: `cpack -G DEB` in the build folder gives klunk_<version>_<arch>.deb, installing under
# /usr the launcher /usr/bin/klunk, the program in /usr/libexec/klunk, its data in /usr/share/klunk, the desktop
# entry, the icon in the hicolor theme and the AppStream metainfo. dpkg-shlibdeps finds the Qt libraries.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME klunk)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The KLUNK developers")
set(CPACK_PACKAGE_CONTACT "The KLUNK developers <klunk@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "household budget for each month, with a teddy bear")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "KLUNK keeps a household budget for each month and a default budget: income and expense items, "
    "their totals and the balance, with a spend-down sheet beside each month. It lists, prints and "
    "charts the budget in a playful teddy-bear world, and exports a budget as CSV from the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The lettering faces are found by name at run time, so no library dependency brings them in.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
# qt6-wayland: without it a Wayland desktop runs the program through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-wayland")

# Debian keeps each package's licence as /usr/share/doc/<package>/copyright.
include(GNUInstallDirs)
install(FILES ${PROJECT_SOURCE_DIR}/cmake/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/klunk)

include(CPack)
