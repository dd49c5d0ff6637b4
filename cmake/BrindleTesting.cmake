# Helpers that register test executables with ctest. Every test carries a
# timeout so that a stuck modal dialog fails the run instead of hanging it.

set(BRINDLE_TEST_TIMEOUT 120 CACHE STRING "ctest timeout per test executable, seconds")

# brindle_gtest(<name> SOURCES <files...> LIBS <targets...>)
function(brindle_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  find_package(GTest REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${BRINDLE_TEST_TIMEOUT} LABELS "library")
endfunction()

# brindle_qtest(<name> SOURCES <files...> LIBS <targets...> [SHARDS <n>])
# Window tests run headless; QTEST_FUNCTION_TIMEOUT stops a single test
# function well before ctest's timeout stops the whole executable. With
# SHARDS, ctest runs the executable n times side by side, as <name>_0 ..
# <name>_<n-1>, each told its part in BRINDLE_TEST_SHARD ("i/n"); such a
# test's functions take long by design and may run for two minutes (its
# dialogs still time out on their own).
function(brindle_qtest name)
  cmake_parse_arguments(ARG "" "SHARDS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Test Qt6::Widgets)
  set(environment "QT_QPA_PLATFORM=offscreen;QTEST_FUNCTION_TIMEOUT=30000")
  if(NOT ARG_SHARDS)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES TIMEOUT ${BRINDLE_TEST_TIMEOUT} LABELS "window"
      ENVIRONMENT "${environment}")
    return()
  endif()
  math(EXPR last "${ARG_SHARDS} - 1")
  foreach(shard RANGE ${last})
    add_test(NAME ${name}_${shard} COMMAND ${name})
    set_tests_properties(${name}_${shard} PROPERTIES TIMEOUT ${BRINDLE_TEST_TIMEOUT} LABELS "window"
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTEST_FUNCTION_TIMEOUT=120000;BRINDLE_TEST_SHARD=${shard}/${ARG_SHARDS}")
  endforeach()
endfunction()
