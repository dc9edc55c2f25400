# What `cmake --install` puts on a system, and the two Debian packages CPack makes of it
# (`cpack -G DEB` in a build folder; scripts/package.sh builds and checks them):
#   mendora      the window, mendora-cli, their manual pages, desktop entry, icons,
#                AppStream metadata, bash completion and documentation;
#   mendora-sim  the simulated printer vx41sim and the stand-in controller library, which
#                the field package must not bring along (the maker's library is used there).
include(GNUInstallDirs)

# The private folder of the controller library: beside the program's lib folder, under the
# multiarch name where there is one (never a folder ldconfig looks into).
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(MENDORA_CONTROLLER_DIR lib/${CMAKE_LIBRARY_ARCHITECTURE}/mendora)
else()
  set(MENDORA_CONTROLLER_DIR lib/mendora)
endif()

# The loader looks there, relative to the program's folder.
target_compile_definitions(mendora_core PRIVATE MENDORA_CONTROLLER_DIR="${MENDORA_CONTROLLER_DIR}")
# ... and into the system's default library folders of this architecture first.
if(CMAKE_LIBRARY_ARCHITECTURE)
  target_compile_definitions(mendora_core PRIVATE MENDORA_MULTIARCH="${CMAKE_LIBRARY_ARCHITECTURE}")
endif()

install(TARGETS mendora mendora-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT main)
install(TARGETS vx41sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT sim)
install(TARGETS VX41Controller LIBRARY DESTINATION ${MENDORA_CONTROLLER_DIR} COMPONENT sim)
# The plots module lives in the same private folder (pages/frame/LinePlot looks there).
target_compile_definitions(mendora_views PRIVATE MENDORA_PLOTS_DIR="${MENDORA_CONTROLLER_DIR}")
install(TARGETS mendora-plots LIBRARY DESTINATION ${MENDORA_CONTROLLER_DIR} COMPONENT main)
# What gets installed needs no run path in the build tree either: none of it links a library of
# ours, and our modules are loaded by full path. Built with the installation's (empty) run path,
# the build tree's programs look for their libraries exactly as installed ones do; an installed
# target's build run path would otherwise carry an empty entry ("$ORIGIN:", room that CMake keeps
# for the rewrite at install), which sends every library lookup through the current folder.
set_target_properties(mendora mendora-cli vx41sim VX41Controller mendora-plots
                      PROPERTIES BUILD_WITH_INSTALL_RPATH ON)

install(FILES ${CMAKE_SOURCE_DIR}/res/mendora.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT main)
install(FILES ${CMAKE_SOURCE_DIR}/res/example.orvane.Mendora.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT main)
install(FILES ${CMAKE_SOURCE_DIR}/res/mendora.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT main)
foreach(_size 48x48 64x64 128x128)
  install(FILES ${CMAKE_SOURCE_DIR}/res/icons/${_size}/mendora.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}/apps COMPONENT main)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/cli/mendora-cli.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME mendora-cli
        COMPONENT main)
install(FILES ${CMAKE_SOURCE_DIR}/docs/examples/mendora-metrics.service
              ${CMAKE_SOURCE_DIR}/docs/examples/mendora-metrics.timer
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/mendora/examples COMPONENT main)

# Manual pages and changelogs go compressed, as Debian's policy has them (gzip -9n: no name,
# no time stamp, so the bytes depend on the text only).
function(mendora_gzip in out)
  add_custom_command(OUTPUT ${out}
    COMMAND sh -c "gzip -9n < \"$0\" > \"$1\"" ${in} ${out}
    DEPENDS ${in} VERBATIM)
endfunction()
set(_gz ${CMAKE_BINARY_DIR}/gz)
set(_compressed)
foreach(_page app/mendora.1 cli/mendora-cli.1 sim/vx41sim.1 res/packaging/changelog)
  get_filename_component(_name ${_page} NAME)
  mendora_gzip(${CMAKE_SOURCE_DIR}/${_page} ${_gz}/${_name}.gz)
  list(APPEND _compressed ${_gz}/${_name}.gz)
endforeach()
add_custom_target(mendora_compressed_docs ALL DEPENDS ${_compressed})
install(FILES ${_gz}/mendora.1.gz ${_gz}/mendora-cli.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT main)
install(FILES ${_gz}/vx41sim.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT sim)
foreach(_component_doc "main|mendora" "sim|mendora-sim")
  string(REPLACE "|" ";" _parts "${_component_doc}")
  list(GET _parts 0 _component)
  list(GET _parts 1 _package)
  install(FILES ${CMAKE_SOURCE_DIR}/res/packaging/copyright ${_gz}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${_package} COMPONENT ${_component})
endforeach()

set(CPACK_PACKAGE_NAME mendora)
set(CPACK_PACKAGE_VENDOR "Orvane Corporation")
# Each package's description starts with its own summary line (no common summary).
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL main sim)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Orvane Corporation service tools <service-tools@orvane.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)

set(CPACK_DEBIAN_MAIN_PACKAGE_NAME mendora)
# libcups2 is loaded at run time (printer/CupsLibrary), so the shared-library scan does not
# see it; without it the spooler is the socket one.
set(CPACK_DEBIAN_MAIN_PACKAGE_RECOMMENDS
    "libcups2, cups-client, xdg-utils, fonts-noto-cjk, qt6-translations-l10n")
set(CPACK_DEBIAN_MAIN_PACKAGE_SUGGESTS "mendora-sim")
set(CPACK_COMPONENT_MAIN_DESCRIPTION
    "service tool for the Orvane VX-41 wide-format printer
Mendora is the desktop service tool field engineers use to maintain
the Orvane VX-41 wide-format inkjet printer with its built-in cutter:
status and sensors, head adjustments and test patterns, feed, cutter,
ink system procedures, motors, heaters, system parameters, serial
number, firmware installation and the system report as text, XML or
scrambled containers.
.
mendora-cli runs the same flows without a window, for scripts and
monitoring, with JSON output and metrics for the Prometheus node
exporter.
.
The printer is reached through the maker's controller library;
mendora-sim provides a simulated printer and a stand-in library for
training and testing.")

set(CPACK_DEBIAN_SIM_PACKAGE_NAME mendora-sim)
set(CPACK_DEBIAN_SIM_PACKAGE_ENHANCES "mendora")
set(CPACK_COMPONENT_SIM_DESCRIPTION
    "simulated Orvane VX-41 printer for the Mendora service tool
vx41sim holds one VX-41 printer's whole state (status, sensors, heads,
cutter, ink system, parameters, firmware, event history) and serves it
to a stand-in controller library, which Mendora loads in place of the
maker's library. It also accepts print jobs on a raw port of the local
host.
.
For training, demonstrations and testing: with this package installed
and the maker's library absent, Mendora drives the simulator instead of
a printer, and says so in its log and in its environment and version
dialogs.")
include(CPack)
