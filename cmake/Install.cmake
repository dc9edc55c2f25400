# What `cmake --install` puts on a system, and the Debian package CPack makes of it
# (`cpack -G DEB` in a build folder): the program, its command-line tool, the simulated
# printer with its stand-in controller library, the desktop entry and the icon.
include(GNUInstallDirs)

install(TARGETS mendora mendora-cli vx41sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The controller library is found beside the program or in ../lib/mendora (printer/ControllerLoader).
install(TARGETS VX41Controller LIBRARY DESTINATION lib/mendora)
# The plots module, found the same way (pages/frame/LinePlot).
install(TARGETS mendora-plots LIBRARY DESTINATION lib/mendora)
install(FILES ${CMAKE_SOURCE_DIR}/res/mendora.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/res/mendora.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_PACKAGE_NAME mendora)
set(CPACK_PACKAGE_VENDOR "Orvane Corporation")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Service tool for the Orvane VX-41 wide-format printer")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Orvane Corporation service tools <service-tools@orvane.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libcups2 is loaded at run time (printer/CupsLibrary), so the shared-library scan does not
# see it; without it the spooler is the socket one.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "libcups2, cups-client, xdg-utils, fonts-noto-cjk, qt6-translations-l10n")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)
