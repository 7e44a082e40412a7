# The console layer: the terminal, the plain line output, the virtual screen
# for tests, and the stop signals.
add_library(kov3_console STATIC
  ${CMAKE_CURRENT_LIST_DIR}/console_factory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/console_input.cpp
  ${CMAKE_CURRENT_LIST_DIR}/console_input_source.cpp
  ${CMAKE_CURRENT_LIST_DIR}/console_keyboard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/console_restore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/console_screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plain_console.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stop_signals.cpp
  ${CMAKE_CURRENT_LIST_DIR}/terminal_console.cpp
  ${CMAKE_CURRENT_LIST_DIR}/virtual_console.cpp
)
target_include_directories(kov3_console PUBLIC ${CMAKE_SOURCE_DIR})
