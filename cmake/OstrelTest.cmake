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
  # A display binary also runs whole, all its tests in one process, as a player's
  # program lives: state one test leaves behind (a device, a cache entry, the
  # window system) must not break the next. Label "whole" selects or skips these.
  if(T_DISPLAY)
    add_test(NAME ${T_NAME}.whole COMMAND ${T_NAME} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${T_NAME}.whole PROPERTIES LABELS "display;whole" ENVIRONMENT "OSTREL_UNDER_TEST=1"
                         RESOURCE_LOCK x_display)
  endif()
endfunction()
