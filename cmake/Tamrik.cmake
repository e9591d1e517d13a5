# Helpers shared by every folder: warnings, module libraries, test and tool executables.

set(TAMRIK_WARNINGS -Wall -Wextra)
set(TAMRIK_RESOURCES_DIR ${PROJECT_SOURCE_DIR}/resources)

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
  else()
    add_library(tamrik_${name} INTERFACE)
    target_include_directories(tamrik_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(tamrik_${name} INTERFACE ${M_DEPS})
  endif()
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
  tamrik_settings(test_${folder})
  target_link_libraries(test_${folder} PRIVATE ${T_DEPS} tamrik_testsupport GTest::gtest_main GTest::gmock)
  target_compile_definitions(test_${folder} PRIVATE
    TAMRIK_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    TAMRIK_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
  gtest_discover_tests(test_${folder}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;TAMRIK_RESOURCES_DIR=${TAMRIK_RESOURCES_DIR}")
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
