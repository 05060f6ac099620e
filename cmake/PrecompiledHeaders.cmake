# The precompiled headers of a build tree (TILLORA_PCH, cmake/Tillora.cmake).
#
# Three precompiled headers (four in a tree with TILLORA_BENCH_OPTIMIZATION), each made once per tree by a target
# of its own and reused by every target of its kind (target_precompile_headers REUSE_FROM):
#   libraries   every tillora_library with sources, and the test support libraries   (tillora_pch_libraries)
#   tests       every tillora_tests executable: the above, nlohmann-json and GoogleTest (tillora_pch_tests)
#   programs    benchmarks and fuzz targets: as libraries                              (tillora_pch_programs)
#   benchmarks  the benchmarks instead, where they compile at TILLORA_BENCH_OPTIMIZATION (the ci tree): as
#               programs, made at that level                                          (tillora_pch_benchmarks)
# They differ because a precompiled header serves only compiles with the same code-generation flags
# (position-independent code for libraries, for executables; the optimisation level) and the same definitions.
#
# They hold only headers that nearly every file includes and that change rarely: the standard library, the
# third-party libraries almost everything uses, and the framework core. A header added here is force-included
# in every file of its kind; one that changes often makes every file of the tree compile again.
#
# Reuse asks every user to be compiled with the definitions its precompiled header was made with: those of
# GoogleTest (tests) and fmt (all three), which each user is given here. A user may add definitions of its own,
# as long as no header of the precompiled header tests them: g++ says "not used because `NAME' is defined"
# (-Winvalid-pch, an error in the ci tree) and the file is compiled without it.
#
# g++ before 13 keeps no "#pragma GCC diagnostic" of the headers it precompiles, which brings back warnings the
# standard library silences in its own code (-Warray-bounds and -Wstringop-* about std::string): a compile that
# reports one of those is run again without the precompiled header (cmake/PchRecheck.sh, the launcher of every
# C++ compile), and that result stands, so that the ci tree's errors are what they are without one.
#
# With ccache (the top CMakeLists.txt sets the launcher) the cache needs the sloppiness pch_defines,time_macros,
# which the launcher sets, and g++ compiles with -fpch-preprocess, so that the cache's preprocessor run names
# the precompiled header instead of expanding it (the launcher's depend mode runs no preprocessor; a compile
# without a dependency file would fall back to it). clang writes no timestamps into its precompiled headers
# (-fno-pch-timestamp), so that one restored from the cache is accepted.

set(TILLORA_PCH_HEADERS
    <algorithm> <any> <array> <atomic> <chrono> <cmath> <coroutine> <cstddef> <cstdint> <exception> <filesystem>
    <fstream> <functional> <limits> <map> <memory> <mutex> <optional> <set> <span> <sstream> <string>
    <string_view> <thread> <type_traits> <typeindex> <unordered_map> <utility> <vector>
    <fmt/format.h>
    [["framework/core/Exceptions.h"]] [["framework/core/Task.h"]] [["framework/core/Event.h"]]
    [["framework/core/Clock.h"]] [["framework/core/OrderedMap.h"]])
# nlohmann-json costs every file that includes it about a second of template instantiation even when the file
# uses none of it (g++ instantiates what the header's own inline functions call), and fewer than a quarter of
# the libraries' files include it: only the tests' precompiled header, where nearly half do, holds it.
set(TILLORA_TEST_PCH_HEADERS ${TILLORA_PCH_HEADERS} <nlohmann/json.hpp> <gmock/gmock.h> <gtest/gtest.h>)

# The three owners, made at configure time before any folder (they build only when a user needs them).
function(tillora_add_precompiled_headers)
  if(NOT TILLORA_PCH)
    return()
  endif()
  set(stub "${PROJECT_BINARY_DIR}/pch/PrecompiledHeader.cpp")
  file(CONFIGURE OUTPUT "${stub}" CONTENT "// The source of a precompiled header's own target (cmake/PrecompiledHeaders.cmake).\nint main() { return 0; }\n")

  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # The headers of each precompiled header as text, for the compiles PchRecheck.sh runs again.
    foreach(kind libraries programs benchmarks tests)
      if(kind STREQUAL "tests")
        set(headers ${TILLORA_TEST_PCH_HEADERS})
      else()
        set(headers ${TILLORA_PCH_HEADERS})
      endif()
      set(text "// The headers of the precompiled header tillora_pch_${kind}, as text (cmake/PchRecheck.sh).\n")
      foreach(header IN LISTS headers)
        string(APPEND text "#include ${header}\n")
      endforeach()
      file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/pch/tillora_pch_${kind}.hxx" CONTENT "${text}")
    endforeach()
    set(CMAKE_CXX_COMPILER_LAUNCHER bash "${PROJECT_SOURCE_DIR}/cmake/PchRecheck.sh" ${CMAKE_CXX_COMPILER_LAUNCHER})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_CXX_COMPILER_LAUNCHER} PARENT_SCOPE)
  endif()

  add_library(tillora_pch_libraries STATIC EXCLUDE_FROM_ALL "${stub}")
  target_include_directories(tillora_pch_libraries PRIVATE "${TILLORA_SOURCE_ROOT}")
  target_link_libraries(tillora_pch_libraries PRIVATE fmt::fmt Threads::Threads)
  target_precompile_headers(tillora_pch_libraries PRIVATE ${TILLORA_PCH_HEADERS})

  add_executable(tillora_pch_programs EXCLUDE_FROM_ALL "${stub}")
  target_include_directories(tillora_pch_programs PRIVATE "${TILLORA_SOURCE_ROOT}")
  target_link_libraries(tillora_pch_programs PRIVATE fmt::fmt Threads::Threads)
  target_precompile_headers(tillora_pch_programs PRIVATE ${TILLORA_PCH_HEADERS})

  if(TILLORA_BUILD_BENCHMARKS AND TILLORA_BENCH_OPTIMIZATION)
    add_executable(tillora_pch_benchmarks EXCLUDE_FROM_ALL "${stub}")
    target_include_directories(tillora_pch_benchmarks PRIVATE "${TILLORA_SOURCE_ROOT}")
    target_link_libraries(tillora_pch_benchmarks PRIVATE fmt::fmt Threads::Threads)
    target_precompile_headers(tillora_pch_benchmarks PRIVATE ${TILLORA_PCH_HEADERS})
    # Made with the flags of the files that use it.
    tillora_bench_optimization(tillora_pch_benchmarks)
  endif()

  if(TILLORA_BUILD_TESTS)
    add_executable(tillora_pch_tests EXCLUDE_FROM_ALL "${stub}")
    target_include_directories(tillora_pch_tests PRIVATE "${PROJECT_SOURCE_DIR}/tests" "${TILLORA_SOURCE_ROOT}")
    target_link_libraries(tillora_pch_tests PRIVATE GTest::gmock GTest::gtest fmt::fmt nlohmann_json::nlohmann_json
                                                    Threads::Threads)
    target_precompile_headers(tillora_pch_tests PRIVATE ${TILLORA_TEST_PCH_HEADERS})
    # Made with the flags of the files that use it.
    tillora_test_optimization(tillora_pch_tests)
  endif()

  foreach(owner tillora_pch_libraries tillora_pch_programs tillora_pch_benchmarks tillora_pch_tests)
    if(TARGET ${owner})
      # The headers' warnings show (and fail the ci tree) where the header is made, once.
      tillora_warnings(${owner})
      tillora_pch_cache_options(${owner})
      if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND CCACHE_PROGRAM)
        target_compile_options(${owner} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
      endif()
    endif()
  endforeach()
endfunction()

function(tillora_pch_cache_options target)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CCACHE_PROGRAM)
    target_compile_options(${target} PRIVATE -fpch-preprocess)
  endif()
endfunction()

# tillora_use_precompiled_header(target libraries|tests|programs|benchmarks)
function(tillora_use_precompiled_header target kind)
  if(NOT TILLORA_PCH OR NOT TARGET tillora_pch_${kind})
    return()
  endif()
  target_precompile_headers(${target} REUSE_FROM tillora_pch_${kind})
  # The definitions the precompiled header was made with (GoogleTest's come with the tests' own links).
  target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:fmt::fmt,INTERFACE_COMPILE_DEFINITIONS>)
  tillora_pch_cache_options(${target})
endfunction()
