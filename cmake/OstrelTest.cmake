include(GoogleTest)
# The shader objects the GPU tests of several folders draw with. tests/graphics
# stages them (target gpu_test_shaders); the place is fixed here because the
# renderer's tests are configured before the graphics tests.
set_property(GLOBAL PROPERTY OSTREL_GPU_TEST_SHADER_DIR ${CMAKE_BINARY_DIR}/tests/graphics/shaders)
# How CTest runs each test program: "test" gives every test of a program its own
# process (a test that only passes after another one fails there, and a report
# names its test); "program" runs each program whole in one process (state one
# test leaves behind for the next, such as an object cached past its device,
# fails there, and a program starts once instead of once per test).
set(OSTREL_TEST_PROCESS "test" CACHE STRING "One process per test or per test program: test or program")
set_property(CACHE OSTREL_TEST_PROCESS PROPERTY STRINGS test program)
if(NOT OSTREL_TEST_PROCESS MATCHES "^(test|program)$")
  message(FATAL_ERROR "OSTREL_TEST_PROCESS is \"${OSTREL_TEST_PROCESS}\": it must be test or program")
endif()

# ostrel_add_test(NAME name SOURCES ... LIBS ... [DISPLAY])
# The program's main is ostrel_test_main's (tests/test_main.cpp).
# DISPLAY marks tests that need an X display and GL; test.sh runs them under Xvfb.
function(ostrel_add_test)
  cmake_parse_arguments(T "DISPLAY" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} ostrel_test_main GTest::gtest GTest::gmock)
  target_include_directories(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR})
  # The code under test is in the libraries, built as the program builds it; the
  # tests' own code, mostly test-framework templates, gains nothing from the
  # optimiser but takes it half again as long to compile with it.
  target_compile_options(${T_NAME} PRIVATE -O0)
  # A test program's files are compiled as one source, so the test framework's
  # headers are read once per program rather than once per file. A file whose
  # own helpers share a name with another file's is marked
  # SKIP_UNITY_BUILD_INCLUSION in its folder and compiled alone.
  set_target_properties(${T_NAME} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
  set(labels unit)
  # Display tests share one X server: a full-screen window or a pixel read-back of one
  # test must not meet another test's window, so they run one at a time.
  set(lock "")
  if(T_DISPLAY)
    set(labels display)
    set(lock RESOURCE_LOCK x_display)
  endif()
  if(OSTREL_TEST_PROCESS STREQUAL "program")
    add_test(NAME ${T_NAME} COMMAND ${T_NAME} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${T_NAME} PROPERTIES LABELS "${labels}" ${lock})
    return()
  endif()
  gtest_discover_tests(${T_NAME}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES LABELS "${labels}" ${lock}
    DISCOVERY_TIMEOUT 60)
endfunction()
