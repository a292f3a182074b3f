# bm_add_test(<name> SOURCES <files...> LIBS <libs...> [GUI] [PCH <headers...>])
# Declares one GoogleTest executable and registers it with CTest. GUI tests
# run with the offscreen platform so they need no display.
#
# Tests build without optimisation and with a precompiled header (GoogleTest
# and the headers named by PCH): they are compiled in every build, and their
# compile time, not their run time, is what CI waits for.
function(bm_add_test name)
  cmake_parse_arguments(T "GUI" "" "SOURCES;LIBS;PCH" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    BM_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures"
    BM_DATA_DIR="${CMAKE_SOURCE_DIR}/data"
    BM_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  # Tests see their own helpers as "tests/..." beside the libraries they link.
  set(troot ${CMAKE_BINARY_DIR}/include/tests)
  file(MAKE_DIRECTORY ${troot})
  if(NOT IS_SYMLINK ${troot}/tests)
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/tests ${troot}/tests SYMBOLIC)
  endif()
  target_include_directories(${name} PRIVATE ${troot})
  target_compile_options(${name} PRIVATE -O0 -g0)
  target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <string> <vector> <memory> ${T_PCH})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT 600)
  if(T_GUI)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
  add_dependencies(${name} bm_data)
endfunction()
