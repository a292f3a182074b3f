# bm_add_test(<name> SOURCES <files...> LIBS <libs...> [GUI])
# Declares one GoogleTest executable and registers it with CTest. GUI tests
# run with the offscreen platform so they need no display.
function(bm_add_test name)
  cmake_parse_arguments(T "GUI" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    BM_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures"
    BM_DATA_DIR="${CMAKE_SOURCE_DIR}/data")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT 600)
  if(T_GUI)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
  add_dependencies(${name} bm_data)
endfunction()
