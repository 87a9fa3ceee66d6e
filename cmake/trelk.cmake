# Shared compile options and the one way each subsystem folder is declared.

add_library(trelk_options INTERFACE)
target_compile_options(trelk_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow)
if(TRELK_WERROR)
  target_compile_options(trelk_options INTERFACE -Werror)
endif()
if(TRELK_SANITIZE)
  target_compile_options(trelk_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer)
  target_link_options(trelk_options INTERFACE -fsanitize=address,undefined)
endif()
if(TRELK_BUILD_FUZZ)
  # clang 14 cannot build coroutines with -fsanitize=function under the
  # fuzzer's coverage ("Cannot represent a difference across sections").
  target_compile_options(trelk_options INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
    -fno-omit-frame-pointer)
  target_link_options(trelk_options INTERFACE -fsanitize=address,undefined)
endif()

set_property(GLOBAL PROPERTY TRELK_LIBRARIES "")
set_property(GLOBAL PROPERTY TRELK_TESTING_LIBRARIES "")

# trelk_subsystem(<name> [DEPS <libs>...] [TEST_DEPS <libs>...] [TESTING_DEPS <libs>...])
# Builds trelk_<name> from every .cpp below the current folder except tests/,
# and trelk_<name>_tests from tests/*.cpp, registered with CTest.
function(trelk_subsystem name)
  cmake_parse_arguments(ARG "" "" "DEPS;TEST_DEPS;TESTING_DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  list(FILTER srcs EXCLUDE REGEX "/(tests|testing)/")
  if(srcs)
    add_library(trelk_${name} STATIC ${srcs})
    set(scope PUBLIC)
  else()
    add_library(trelk_${name} INTERFACE)  # headers only, so far
    set(scope INTERFACE)
  endif()
  target_include_directories(trelk_${name} ${scope} "${PROJECT_SOURCE_DIR}")
  target_link_libraries(trelk_${name} ${scope} trelk_options ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY TRELK_LIBRARIES trelk_${name})

  # testing/: fixtures and test messages shared by tests, benchmarks and fuzz
  # targets (trelk_<name>_testing).
  file(GLOB testing_srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/testing/*.cpp")
  set(testing_lib "")
  if(testing_srcs)
    add_library(trelk_${name}_testing STATIC ${testing_srcs})
    target_link_libraries(trelk_${name}_testing PUBLIC trelk_${name} ${ARG_TESTING_DEPS})
    set_property(GLOBAL APPEND PROPERTY TRELK_TESTING_LIBRARIES trelk_${name}_testing)
    set(testing_lib trelk_${name}_testing)
  endif()

  file(GLOB test_srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp")
  if(TRELK_BUILD_TESTS AND test_srcs)
    add_executable(trelk_${name}_tests ${test_srcs})
    target_link_libraries(trelk_${name}_tests PRIVATE
      trelk_${name} ${testing_lib} ${ARG_TEST_DEPS} GTest::gmock GTest::gtest_main)
    target_compile_definitions(trelk_${name}_tests PRIVATE
      TRELK_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    gtest_discover_tests(trelk_${name}_tests DISCOVERY_MODE PRE_TEST
      PROPERTIES TIMEOUT 300)
  endif()
endfunction()
