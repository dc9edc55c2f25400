include(GoogleTest)

# mendora_add_test(NAME SOURCES... [LIBS ...])
# One GoogleTest binary; every test case becomes its own ctest entry.
# Widget tests need no display: the test main selects Qt's offscreen platform, so the same
# tests run on a desktop, in a terminal and in CI. It also sets MENDORA_BIN_DIR (where every
# program and library of the build lands) and MENDORA_SOURCE_DIR for tests that start them.
# Each binary also runs whole, all its cases in one process (`Whole.<name>`, label "whole"): a
# case that leaves the application changed (a font, a setting, an environment variable) for
# the cases after it fails there though every case passes alone.
# A parameterised test's ctest name is GoogleTest's own, `Rows/Fixture.Test/row_name`: every
# INSTANTIATE_TEST_SUITE_P names its rows, and NO_PRETTY_VALUES keeps CMake from appending the
# printed parameter (a byte dump for most rows) to that name.
function(mendora_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES} ${T_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE mendora_test_support ${T_LIBS} GTest::gtest GTest::gmock)
  target_compile_options(${name} PRIVATE -include ${CMAKE_SOURCE_DIR}/tests/support/QtPrinters.h)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    NO_PRETTY_VALUES
    PROPERTIES TIMEOUT 120)
  add_test(NAME Whole.${name} COMMAND ${name})
  set_tests_properties(Whole.${name} PROPERTIES LABELS whole TIMEOUT 600)
endfunction()

# Adds every subfolder of the current folder that has a CMakeLists.txt: tests/ and bench/
# keep one folder per area.
function(mendora_add_area_folders)
  file(GLOB _areas LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(_area IN LISTS _areas)
    if(IS_DIRECTORY ${_area} AND EXISTS ${_area}/CMakeLists.txt)
      add_subdirectory(${_area})
    endif()
  endforeach()
endfunction()
