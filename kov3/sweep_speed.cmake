# The fast month sweep: the instant's shared evaluation, the worker threads
# and their count from the environment; and its tests against the chained
# reference evaluation kept in bench/.
find_package(Threads REQUIRED)
target_sources(kov3_program PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/instant_views.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parallel_flag_source.cpp
  ${CMAKE_CURRENT_LIST_DIR}/worker_count.cpp
)
target_link_libraries(kov3_program PUBLIC Threads::Threads)

add_executable(speed_tests
  ${CMAKE_CURRENT_LIST_DIR}/tests/speed_instant_views_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/speed_parallel_sweep_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/speed_worker_count_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/test_files.cpp
)
target_link_libraries(speed_tests PRIVATE vantrel_bench_sweep GTest::gtest_main)
target_compile_definitions(speed_tests PRIVATE
  SPEED_TERM_FILE_DIR="${CMAKE_SOURCE_DIR}/data/")
# The chained reference reads the term files four times a minute: under the
# sanitizers the tests sweep a few days of each month instead of whole months.
if(VANTREL_SANITIZE)
  target_compile_definitions(speed_tests PRIVATE SPEED_SHORT_SWEEPS=1)
endif()
gtest_discover_tests(speed_tests TEST_PREFIX "speed." PROPERTIES TIMEOUT 1200)
