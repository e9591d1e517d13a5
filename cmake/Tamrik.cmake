# Helpers shared by every folder: warnings, module libraries, test and tool executables.

set(TAMRIK_WARNINGS -Wall -Wextra)
# A warning in the project's own code fails the build, with GCC and with clang (generated code
# and the libraries' headers are not the project's: they get no project settings); the clang
# build with the sanitizers and fuzzers (make sanitize, make fuzz) included. GCC's own
# sanitizers raise false warnings (possibly uninitialised values above all), so a GCC build with
# them keeps warnings as warnings.
option(TAMRIK_WERROR "Treat warnings in the project's own code as errors" ON)
if(TAMRIK_WERROR AND (CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR
                      (CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT TAMRIK_SANITIZE)))
  list(APPEND TAMRIK_WARNINGS -Werror)
endif()
set(TAMRIK_RESOURCES_DIR ${PROJECT_SOURCE_DIR}/resources)
# Resources the build makes (the built-in word lists): in the build folder, so that no build
# writes into the source tree; the game looks there for what the shipped folder lacks.
set(TAMRIK_GENERATED_RESOURCES_DIR ${PROJECT_BINARY_DIR}/generated-resources)
# The seeds of the whole-suite shuffled runs (see tamrik_test).
set(TAMRIK_SHUFFLE_SEEDS 101 7)

# Precompiled headers: the standard library and the engine's most included headers are parsed
# once per library (and once for all the test suites) instead of in every file. A build from
# nothing (CI) is much faster with them; a build through ccache is left without them, since the
# cache cannot reuse objects made against a precompiled header without loosening its checks.
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  set(pch_default OFF)
else()
  set(pch_default ON)
endif()
option(TAMRIK_PCH "Precompile the most included headers" ${pch_default})
# GCC 12 reports false array bounds inside the standard library's strings when their headers
# come from a precompiled header (the system-header exemption is lost there); they stay
# warnings in such a build. Builds without precompiled headers keep them as errors.
if(TAMRIK_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND TAMRIK_WARNINGS -Wno-error=array-bounds)
endif()
set(TAMRIK_PCH_STD <algorithm> <array> <cmath> <cstdint> <deque> <filesystem> <functional> <map> <memory>
    <optional> <set> <sstream> <string> <string_view> <unordered_map> <utility> <vector>)
# The engine's headers that most of the game includes (the engine's own libraries take the
# standard ones only: their headers change with them).
set(TAMRIK_PCH_ENGINE <engine/GameObject.h> <engine/Component.h> <engine/Ref.h> <engine/Math.h>
    <engine/StaticState.h> <engine/Time.h> <engine/Application.h> <engine/Camera.h> <engine/Template.h>
    <engine/render/Sprite.h> <engine/ui/RectTransform.h> <engine/ui/Text.h> <engine/ui/Image.h>
    <engine/ui/Button.h>)

# Puts the project's compile settings on a target.
function(tamrik_settings target)
  target_compile_options(${target} PRIVATE ${TAMRIK_WARNINGS})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
endfunction()

# tamrik_module(<name> [SOURCES_DIR dir] [NONRECURSIVE] DEPS <targets...>)
# A library tamrik_<name> (static unless TAMRIK_SHARED_MODULES) of every .cpp below the current folder.
function(tamrik_module name)
  cmake_parse_arguments(M "NONRECURSIVE" "SOURCES_DIR" "DEPS;EXCLUDE" ${ARGN})
  if(NOT M_SOURCES_DIR)
    set(M_SOURCES_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  if(M_NONRECURSIVE)
    file(GLOB srcs CONFIGURE_DEPENDS ${M_SOURCES_DIR}/*.cpp)
  else()
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${M_SOURCES_DIR}/*.cpp)
  endif()
  foreach(ex ${M_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "${ex}")
  endforeach()
  if(srcs)
    add_library(tamrik_${name} ${TAMRIK_LIBRARY_KIND} ${srcs})
    tamrik_settings(tamrik_${name})
    target_link_libraries(tamrik_${name} PUBLIC ${M_DEPS})
    if(TAMRIK_PCH)
      if(name MATCHES "^(engine_|platform$)")
        target_precompile_headers(tamrik_${name} PRIVATE ${TAMRIK_PCH_STD})
      else()
        target_precompile_headers(tamrik_${name} PRIVATE ${TAMRIK_PCH_STD} ${TAMRIK_PCH_ENGINE})
      endif()
    endif()
  else()
    add_library(tamrik_${name} INTERFACE)
    target_include_directories(tamrik_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(tamrik_${name} INTERFACE ${M_DEPS})
  endif()
endfunction()

# What every test suite is compiled and linked with; the suites share one precompiled header,
# made by tamrik_test_pch with these same settings.
function(tamrik_test_settings target)
  tamrik_settings(${target})
  target_link_libraries(${target} PRIVATE tamrik_testsupport GTest::gtest_main GTest::gmock)
  target_compile_definitions(${target} PRIVATE
    TAMRIK_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    TAMRIK_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
endfunction()

# tamrik_test(<folder> DEPS <targets...>): one GoogleTest executable test_<folder>
# of every .cpp in the current folder, registered with CTest.
function(tamrik_test folder)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(test_${folder} ${srcs})
  tamrik_test_settings(test_${folder})
  target_link_libraries(test_${folder} PRIVATE ${T_DEPS})
  if(TAMRIK_PCH)
    target_precompile_headers(test_${folder} REUSE_FROM tamrik_test_pch)
  endif()
  set(test_env "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;TAMRIK_RESOURCES_DIR=${TAMRIK_RESOURCES_DIR}")
  # In the sanitizer build each test runs through scripts/sanitize-test-run, which names the
  # test's report files after it (the test and the programs it starts).
  if(TAMRIK_SANITIZE)
    set_property(TARGET test_${folder} PROPERTY CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/scripts/sanitize-test-run)
  endif()
  gtest_discover_tests(test_${folder}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "${test_env}")
  # The whole suite in one process, shuffled, with each fixed seed: a test that passes only in a
  # fresh process (state left behind by another test, or missing from its own set-up) fails
  # here. The longest runs of all, so they start first.
  if(TAMRIK_WHOLE_SUITE_RUNS)
    foreach(seed ${TAMRIK_SHUFFLE_SEEDS})
      add_test(NAME whole.${folder}.shuffled_${seed}
               COMMAND test_${folder} --gtest_shuffle --gtest_random_seed=${seed} --gtest_brief=1)
      set_tests_properties(whole.${folder}.shuffled_${seed} PROPERTIES
        ENVIRONMENT "${test_env}" TIMEOUT 1800 COST 10000 LABELS whole)
    endforeach()
  endif()
endfunction()

# tamrik_bench(<name> SOURCES <files...> DEPS <targets...>)
function(tamrik_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(bench_${name} ${B_SOURCES})
  tamrik_settings(bench_${name})
  target_link_libraries(bench_${name} PRIVATE ${B_DEPS} benchmark::benchmark)
endfunction()

# Adds every sub-folder of the current folder that has a CMakeLists.txt.
function(tamrik_add_subfolders)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
