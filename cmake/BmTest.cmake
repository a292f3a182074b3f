# bm_add_test(<name> SOURCES <files...> LIBS <libs...> [GUI] [PCH <headers...>])
# Declares one GoogleTest executable and registers it with CTest. GUI tests
# run with the offscreen platform so they need no display.
#
# Tests build without optimisation and with a precompiled header (GoogleTest
# and the headers named by PCH): they are compiled in every build, and their
# compile time, not their run time, is what CI waits for. Test programs that
# name the same headers share one precompiled header: each is hundreds of megabytes, and building
# one per program cost minutes of processor time and gigabytes of disk.

# Compile settings every test source gets; a shared precompiled header is
# built with exactly these, so every program that reuses it can load it.
function(bm_test_compile_settings target)
  target_compile_definitions(${target} PRIVATE
    BM_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures"
    BM_DATA_DIR="${CMAKE_SOURCE_DIR}/data"
    BM_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  # Tests see their own helpers as "tests/..." beside the libraries they link.
  set(troot ${CMAKE_BINARY_DIR}/include/tests)
  file(MAKE_DIRECTORY ${troot})
  if(NOT IS_SYMLINK ${troot}/tests)
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/tests ${troot}/tests SYMBOLIC)
  endif()
  target_include_directories(${target} PRIVATE ${troot})
  target_compile_options(${target} PRIVATE -O0 -g0)
endfunction()

# Test programs compile their sources in batches, one translation unit each:
# most of a test file's compile time is its headers (GoogleTest, Qt, the
# model), paid once a batch instead of once a file. Names local to a test
# file must therefore be unique within its program. In a batch, file-local
# types used by test fixtures would warn as if the file were a header.
function(bm_test_unity target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
endfunction()

set(BM_TEST_PCH_COMMON <gtest/gtest.h> <string> <vector> <memory>)

# The target holding the shared precompiled header of one kind ("plain",
# "core" or "widgets"), made on first use.
function(bm_test_pch_host kind out)
  set(host bm_test_pch_${kind})
  if(NOT TARGET ${host})
    set(src ${CMAKE_BINARY_DIR}/bm_test_pch_host.cpp)
    if(NOT EXISTS ${src})
      file(WRITE ${src} "// Holds a precompiled header shared by test programs.\n")
    endif()
    add_library(${host} OBJECT ${src})
    set_target_properties(${host} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    bm_test_compile_settings(${host})
    target_link_libraries(${host} PRIVATE GTest::gtest)
    if(kind STREQUAL "core")
      target_link_libraries(${host} PRIVATE Qt6::Core)
      target_precompile_headers(${host} PRIVATE ${BM_TEST_PCH_COMMON} <QtCore>)
    elseif(kind STREQUAL "widgets")
      target_link_libraries(${host} PRIVATE Qt6::Widgets)
      target_precompile_headers(${host} PRIVATE ${BM_TEST_PCH_COMMON} <QtWidgets>)
    else()
      target_precompile_headers(${host} PRIVATE ${BM_TEST_PCH_COMMON})
    endif()
  endif()
  set(${out} ${host} PARENT_SCOPE)
endfunction()

function(bm_add_test name)
  cmake_parse_arguments(T "GUI" "" "SOURCES;LIBS;PCH" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  # bm_test_main (tests/CMakeLists.txt): the tests run with folders of their own.
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest bm_test_main)
  bm_test_compile_settings(${name})
  set(kind "")
  if(NOT T_PCH)
    set(kind plain)
  elseif(T_PCH STREQUAL "<QtCore>")
    set(kind core)
  elseif(T_PCH STREQUAL "<QtWidgets>")
    set(kind widgets)
  endif()
  if(kind)
    bm_test_pch_host(${kind} host)
    target_precompile_headers(${name} REUSE_FROM ${host})
  else()
    # Any other set of headers: the first program that names it builds it,
    # later ones with the same set reuse it.
    string(MD5 key "${T_PCH}")
    get_property(owner GLOBAL PROPERTY BM_TEST_PCH_${key})
    if(owner)
      target_precompile_headers(${name} REUSE_FROM ${owner})
    else()
      set_property(GLOBAL PROPERTY BM_TEST_PCH_${key} ${name})
      target_precompile_headers(${name} PRIVATE ${BM_TEST_PCH_COMMON} ${T_PCH})
    endif()
  endif()
  bm_test_unity(${name})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT 600)
  if(T_GUI)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
  add_dependencies(${name} bm_data)
endfunction()
