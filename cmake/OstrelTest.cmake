include(GoogleTest)
# ostrel_add_test(NAME name SOURCES ... LIBS ... [DISPLAY])
# DISPLAY marks tests that need an X display and GL; test.sh runs them under Xvfb.
function(ostrel_add_test)
  cmake_parse_arguments(T "DISPLAY" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR})
  set(labels unit)
  # Display tests share one X server: a full-screen window or a pixel read-back of one
  # test must not meet another test's window, so they run one at a time.
  set(lock "")
  if(T_DISPLAY)
    set(labels display)
    set(lock RESOURCE_LOCK x_display)
  endif()
  gtest_discover_tests(${T_NAME}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES LABELS "${labels}" ENVIRONMENT "OSTREL_UNDER_TEST=1" ${lock}
    DISCOVERY_TIMEOUT 60)
endfunction()
