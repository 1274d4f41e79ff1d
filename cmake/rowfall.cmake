# Shared helpers: one static library per source folder, one test executable per test folder.

# rowfall_warnings(<target> [STRICT]) : the warnings every target of ours builds with. STRICT adds the
# conversion, shadowing and class-design warnings that the libraries, the game and the tools are held to.
# Warnings are errors only with ROWFALL_WERROR (on in the presets and CI, off for a plain configure, so a
# compiler newer or older than ours never stops a user's build). Third-party code (SDL, Dear ImGui, Box2D,
# GoogleTest, ...) comes in through imported targets, whose include folders CMake passes as -isystem, so
# its headers never warn; a third-party folder added by hand needs target_include_directories(... SYSTEM).
function(rowfall_warnings target)
  cmake_parse_arguments(A "STRICT" "" "" ${ARGN})
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(A_STRICT)
    target_compile_options(${target} PRIVATE -Wshadow -Wconversion -Wsign-conversion -Wold-style-cast
                                             -Wnon-virtual-dtor -Woverloaded-virtual)
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 at -O3 reports overlapping memcpy calls inside libstdc++'s std::string assign and operator+
    # (GCC bugs 105329 and 105651), and an over-long memcmp inside std::vector<unsigned char>'s <=>.
    # Both are false positives on code that is fine, so only these two warnings are off, only for GCC 12.
    target_compile_options(${target} PRIVATE -Wno-restrict -Wno-stringop-overread)
  endif()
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
  rowfall_warnings(${target} STRICT)
endfunction()

# rowfall_add_tests(<target> [DEPS libs...]) : every .cpp in the current folder is one test executable.
function(rowfall_add_tests target)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${target} ${srcs})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${A_DEPS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  rowfall_warnings(${target})
  gtest_discover_tests(${target} TEST_PREFIX "${target}." NO_PRETTY_VALUES WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 120
                       PROPERTIES ENVIRONMENT "ROWFALL_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
