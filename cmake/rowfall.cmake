# Shared helpers: one static library per source folder, one test executable per test folder.

function(rowfall_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(ROWFALL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# rowfall_add_library(<target> [DEPS libs...]) : every .cpp under the current folder.
function(rowfall_add_library target)
  cmake_parse_arguments(A "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(ex ${A_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "${ex}")
  endforeach()
  add_library(${target} STATIC ${srcs})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${A_DEPS})
  target_compile_definitions(${target} PUBLIC ROWFALL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  rowfall_warnings(${target})
endfunction()

# rowfall_add_tests(<target> [DEPS libs...]) : every .cpp in the current folder is one test executable.
function(rowfall_add_tests target)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${target} ${srcs})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${A_DEPS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  rowfall_warnings(${target})
  gtest_discover_tests(${target} TEST_PREFIX "${target}." WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 120
                       PROPERTIES ENVIRONMENT "ROWFALL_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
