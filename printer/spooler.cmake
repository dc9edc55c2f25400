# The spooler layer and the test-pattern page job (core, no widgets). The CUPS back-end loads
# libcups when it is first asked (printer/CupsLibrary), so only its headers are needed here;
# the socket back-end needs nothing beyond the C library.
find_package(Cups REQUIRED)

target_sources(mendora_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CRegPrinter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CupsLibrary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CupsServer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CupsSpooler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DeviceMode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PjlHeader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrintTestPattern.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RawFileJob.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SocketSpooler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Spooler.cpp
)
# Plain paths: an imported target would be visible only in this folder, not where
# mendora_core is linked. dlopen comes with the controller loader's ${CMAKE_DL_LIBS}.
target_include_directories(mendora_core PRIVATE ${CUPS_INCLUDE_DIR})
