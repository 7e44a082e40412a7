# Unit tests of the console layer.
add_executable(console_tests
  ${CMAKE_CURRENT_LIST_DIR}/tests/console_input_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/console_keyboard_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/console_plain_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/console_terminal_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/console_virtual_test.cpp
)
target_link_libraries(console_tests PRIVATE kov3_console GTest::gtest_main)
gtest_discover_tests(console_tests TEST_PREFIX "console.")

# The program in a real terminal (tmux), ended by a key, by Ctrl-C and by
# SIGTERM during the sweep. Skipped (77) where tmux is missing.
if(TARGET kov3)
  foreach(session_case IN ITEMS key ctrl_c sigterm)
    add_test(NAME console.terminal_session.${session_case}
             COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/tests/terminal_session.sh
                     $<TARGET_FILE:kov3> ${CMAKE_SOURCE_DIR}/data ${session_case})
    set_tests_properties(console.terminal_session.${session_case} PROPERTIES
                         SKIP_RETURN_CODE 77 TIMEOUT 600)
  endforeach()
endif()
