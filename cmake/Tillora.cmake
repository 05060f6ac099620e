# Helpers shared by every folder's CMakeLists.txt.

set(TILLORA_SOURCE_ROOT "${PROJECT_SOURCE_DIR}/src")
set(TILLORA_RESOURCES_DIR "${PROJECT_SOURCE_DIR}/resources")

# Build speed (see "Build time" in the top README):
#   TILLORA_PCH    precompiled headers: every library, test, benchmark and fuzz target of the helpers below
#                  starts from one of the tree's precompiled headers (libraries, tests, other programs; in the
#                  ci tree one more for the benchmarks), made once per tree (cmake/PrecompiledHeaders.cmake).
#   TILLORA_UNITY  unity builds of the libraries (tillora_library), the test support libraries and the test
#                  executables: their files compiled a few at a time (TILLORA_UNITY_BATCH for test files,
#                  TILLORA_UNITY_LIBRARY_BATCH for a library's sources), which parses the shared headers and
#                  instantiates the shared templates and fixtures once a batch. Only the sanitizer and fuzz
#                  presets turn it on; the dev tree compiles every file on its own and the ci tree every file
#                  but the test files (TILLORA_TEST_UNITY), so that a clash between two files (two types of one
#                  name, a missing include another file of the batch happens to bring, an ODR fault that a batch
#                  holding only one of the two definitions would hide) shows there, where every file is an
#                  object of its own as in the game's build.
#                  In a batch the files share one anonymous namespace and the file-scope names of all of them:
#                  a file-local helper or constant whose name another file of the same library also defines gets
#                  a name of its own file; a file that must keep its names is left out of the batches
#                  (SKIP_UNITY_BUILD_INCLUSION on it, with the reason beside it).
#                  CMake's unity sources include their files by absolute path, so the compiler cache serves a
#                  batch's object only to a tree at the same place (a second run of one clone, not another clone).
#   TILLORA_TEST_UNITY  unity batches (TILLORA_UNITY_BATCH) of the test executables' own files only, the
#                  libraries, test support libraries, benchmarks, tools and fuzz targets compiled file by file:
#                  the ci tree, whose test files took half of its cold compile one by one (4,661 of 10,464
#                  core-seconds; four to a file took 2,163). The game's own code is still compiled there as
#                  the game is built; a test file that compiles only with what a neighbour in its batch
#                  includes fails in the dev tree, which compiles every file alone. Its batches of four are
#                  parts of the sanitizer trees' batches of sixteen (CMake cuts a target's files in order), so
#                  they hold no name clash the sanitizer trees would not already show.
option(TILLORA_PCH "Precompiled headers for the libraries, tests, benchmarks and fuzz targets" ON)
option(TILLORA_UNITY "Unity builds of the libraries and test executables (the sanitizer and fuzz presets)" OFF)
option(TILLORA_TEST_UNITY "Unity builds of the test executables' own files only (the ci preset)" OFF)
set(TILLORA_UNITY_BATCH "4" CACHE STRING "Test files per unity source")
set(TILLORA_UNITY_LIBRARY_BATCH "8" CACHE STRING "Library sources per unity source")
#   TILLORA_TEST_OPTIMIZATION  the optimisation of the test files themselves (not of the code they test, nor of
#                  the test support libraries, which benchmarks share): "-Og" in the ci and dev trees, where more
#                  than half of a test file's compile is spent optimising GoogleTest's expanded assertions; "-O0"
#                  in the fuzz tree, where clang's optimiser and code generator took three quarters of a test
#                  file's compile (a unity source of tests/app: 65 s at -O1, 25 s at -O0) while the libraries,
#                  the fuzz targets and the test support libraries, the code the sanitizers watch, keep the
#                  tree's -O1; empty (the tree's own level) in the tsan tree, whose sessions run the test files'
#                  own code on threads under the sanitizer.
set(TILLORA_TEST_OPTIMIZATION "" CACHE STRING "Optimisation flag of the test executables' own files (empty: the tree's)")
#   TILLORA_BENCH_OPTIMIZATION  the same for the benchmark executables' own files: "-Og" in the ci tree, which
#                  compiles the benchmarks only to keep them building (CI runs none); empty (the tree's level) in
#                  the dev tree, where the benchmarks are run and measure optimised code. The code they measure
#                  (the libraries, and the test support libraries some link) keeps the tree's level either way.
set(TILLORA_BENCH_OPTIMIZATION "" CACHE STRING "Optimisation flag of the benchmark executables' own files (empty: the tree's)")

# tillora_build_paths(target NAME value [NAME value ...])
# Gives an executable the paths it reads at run time, as the macros of tests/support/BuildPaths.h: NAME is one
# of RESOURCES_DIR, TEST_SOURCE_DIR, SHIPPED_DIR, SHIPPED_CONFIGURATION, EXECUTABLE, PACKS_WORDS, SOURCE_DIR (a
# value may be a generator expression). The values go into one generated source of the target, never onto its
# compile lines, so that the target's other files compile alike in every checkout and the compiler cache
# serves a clone at another place; the compile lines only say which paths the target has (TILLORA_HAS_NAME).
function(tillora_build_paths target)
  set(args ${ARGN})
  while(args)
    list(POP_FRONT args name value)
    set_property(TARGET ${target} APPEND_STRING PROPERTY TILLORA_BUILD_PATH_DEFINITIONS
                 "const char* tillora_build_path_${name}() { return R\"tillora(${value})tillora\"; }\n")
    target_compile_definitions(${target} PRIVATE TILLORA_HAS_${name}=1)
  endwhile()
  get_property(made TARGET ${target} PROPERTY TILLORA_BUILD_PATHS_SOURCE SET)
  if(made)
    return()
  endif()
  set(source "${CMAKE_CURRENT_BINARY_DIR}/${target}_build_paths.cpp")
  file(GENERATE OUTPUT "${source}"
       CONTENT "// The build's paths for ${target} (tillora_build_paths, cmake/Tillora.cmake).\n#include \"support/BuildPaths.h\"\n\nextern \"C\" {\n$<TARGET_GENEX_EVAL:${target},$<TARGET_PROPERTY:${target},TILLORA_BUILD_PATH_DEFINITIONS>>}\n")
  target_sources(${target} PRIVATE "${source}")
  # Compiled on its own: in a unity batch or with the precompiled header it would carry its paths into others.
  set_source_files_properties("${source}" PROPERTIES GENERATED ON SKIP_UNITY_BUILD_INCLUSION ON
                                                     SKIP_PRECOMPILE_HEADERS ON)
  target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  set_property(TARGET ${target} PROPERTY TILLORA_BUILD_PATHS_SOURCE "${source}")
endfunction()

function(tillora_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(TILLORA_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # In a unity batch g++ takes the batched .cpp files for headers, so a file's own anonymous-namespace type
    # in a header template it instantiates (or in the frame of one of its coroutines) reads as a header's type
    # using another file's anonymous namespace. The ci tree compiles the game's files on their own and keeps the
    # warning for them, and fails on it there.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  if(TILLORA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Adds every CMakeLists.txt below ROOT (in sorted order) as a subdirectory.
function(tillora_add_folders root)
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${root}/*/CMakeLists.txt")
  list(SORT lists)
  foreach(list_file ${lists})
    get_filename_component(dir "${list_file}" DIRECTORY)
    file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}" "${dir}")
    add_subdirectory("${dir}" "${PROJECT_BINARY_DIR}/${rel}")
  endforeach()
endfunction()

# tillora_library_unity(target): a library's sources in unity batches (TILLORA_UNITY, TILLORA_UNITY_LIBRARY_BATCH).
function(tillora_library_unity target)
  if(TILLORA_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TILLORA_UNITY_LIBRARY_BATCH})
  endif()
endfunction()

# tillora_library(NAME target [DEPS ...] [PRIVATE_DEPS ...])
# A static library of the *.cpp files of the calling folder (not its subfolders). Headers are included
# relative to src/, e.g. #include "framework/core/Task.h".
function(tillora_library)
  cmake_parse_arguments(ARG "" "NAME" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  file(GLOB headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  if(sources)
    add_library(${ARG_NAME} STATIC ${sources} ${headers})
    target_include_directories(${ARG_NAME} PUBLIC "${TILLORA_SOURCE_ROOT}")
    target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    tillora_warnings(${ARG_NAME})
    tillora_use_precompiled_header(${ARG_NAME} libraries)
    tillora_library_unity(${ARG_NAME})
  else()
    add_library(${ARG_NAME} INTERFACE ${headers})
    target_include_directories(${ARG_NAME} INTERFACE "${TILLORA_SOURCE_ROOT}")
    target_link_libraries(${ARG_NAME} INTERFACE ${ARG_DEPS} ${ARG_PRIVATE_DEPS})
  endif()
endfunction()

# tillora_test_optimization(target): the test files' own code generation, after the tree's flags so that it
# wins: their optimisation level (TILLORA_TEST_OPTIMIZATION), and in the fuzz tree no coverage instrumentation of
# libFuzzer's (the fuzz targets exercise the libraries, which keep it; in a test's own files it cost about a fifth
# of their compile time and slowed every comparison the tests make). The tests' precompiled header is made with
# the same flags.
function(tillora_test_optimization target)
  if(TILLORA_TEST_OPTIMIZATION)
    target_compile_options(${target} PRIVATE ${TILLORA_TEST_OPTIMIZATION})
  endif()
  if(TILLORA_FUZZ)
    target_compile_options(${target} PRIVATE -fno-sanitize=fuzzer-no-link)
  endif()
endfunction()

# tillora_bench_optimization(target): the benchmarks' own optimisation level (TILLORA_BENCH_OPTIMIZATION), as above.
function(tillora_bench_optimization target)
  if(TILLORA_BENCH_OPTIMIZATION)
    target_compile_options(${target} PRIVATE ${TILLORA_BENCH_OPTIMIZATION})
  endif()
endfunction()

# tillora_tests(NAME target [FIXTURES] DEPS ...)
# One GoogleTest executable of the test files (*.cpp) of the calling folder; each test is registered with CTest.
#
# The folder's *Support.cpp files are its test support instead: the fakes and fixtures its header(s) declare,
# compiled once into the static library <target>_support (with the DEPS), which the folder's executable links
# and so may any other test folder, benchmark or fuzz target that includes those headers (DEPS
# test_puzzle_plugins_support). A support file holds no tests (a static library drops what nothing calls), and
# it needs no GoogleTest: the support libraries exist in every tree, the fuzz tree and the folders a sanitizer
# preset leaves out (TILLORA_TEST_FOLDERS) among them, where the folder's executable is not made.
#
# FIXTURES: the support files are GoogleTest fixtures (test classes and fakes that check what they are told),
# compiled once instead of in every test file that includes their header. Such a support library links
# GoogleTest, with its definitions, and exists only in a tree that builds tests: only test executables use it.
# It may read TILLORA_RESOURCES_DIR (support/BuildPaths.h), which the executable that links it provides.
function(tillora_tests)
  cmake_parse_arguments(ARG "FIXTURES" "NAME" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  file(GLOB support CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*Support.cpp")
  if(support AND ARG_FIXTURES AND NOT TILLORA_BUILD_TESTS)
    return()
  endif()
  if(support)
    list(REMOVE_ITEM sources ${support})
    add_library(${ARG_NAME}_support STATIC ${support})
    target_include_directories(${ARG_NAME}_support PUBLIC "${PROJECT_SOURCE_DIR}/tests" "${TILLORA_SOURCE_ROOT}")
    target_link_libraries(${ARG_NAME}_support PUBLIC ${ARG_DEPS})
    if(ARG_FIXTURES)
      target_link_libraries(${ARG_NAME}_support PUBLIC GTest::gmock GTest::gtest Threads::Threads)
      # The resources' path, which every test executable is given below.
      target_compile_definitions(${ARG_NAME}_support PRIVATE TILLORA_HAS_RESOURCES_DIR=1)
    endif()
    tillora_warnings(${ARG_NAME}_support)
    tillora_use_precompiled_header(${ARG_NAME}_support libraries)
    tillora_library_unity(${ARG_NAME}_support)
  endif()
  if(NOT sources OR NOT TILLORA_BUILD_TESTS OR NOT TILLORA_TEST_FOLDER_SELECTED)
    # A test folder that has no test files yet builds nothing.
    return()
  endif()
  add_executable(${ARG_NAME} ${sources})
  target_include_directories(${ARG_NAME} PRIVATE "${PROJECT_SOURCE_DIR}/tests" "${TILLORA_SOURCE_ROOT}")
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest GTest::gtest_main Threads::Threads)
  if(support)
    target_link_libraries(${ARG_NAME} PRIVATE ${ARG_NAME}_support)
  endif()
  # Test data beside the test sources is found through TILLORA_TEST_SOURCE_DIR, never through __FILE__
  # (the compiler cache hands the compiler relative paths).
  tillora_build_paths(${ARG_NAME} RESOURCES_DIR "${TILLORA_RESOURCES_DIR}" TEST_SOURCE_DIR
                      "${CMAKE_CURRENT_SOURCE_DIR}")
  tillora_warnings(${ARG_NAME})
  tillora_test_optimization(${ARG_NAME})
  tillora_use_precompiled_header(${ARG_NAME} tests)
  if(TILLORA_UNITY OR TILLORA_TEST_UNITY)
    set_target_properties(${ARG_NAME} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TILLORA_UNITY_BATCH})
    if(TILLORA_TEST_UNITY AND NOT TILLORA_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      # The batch's files read as headers to g++ (tillora_warnings).
      target_compile_options(${ARG_NAME} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
  gtest_discover_tests(${ARG_NAME} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
                       PROPERTIES ENVIRONMENT "TILLORA_RESOURCES_DIR=${TILLORA_RESOURCES_DIR}")
  # A folder's TestCosts.cmake gives its known-long tests a COST (their seconds in the slowest tree), read by
  # CTest after the discovered tests: a parallel run starts the costliest first even in a fresh clone, which
  # has no timings of an earlier run, so that none of them starts late and becomes the run's tail.
  if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/TestCosts.cmake")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${CMAKE_CURRENT_SOURCE_DIR}/TestCosts.cmake")
  endif()
  # Under AddressSanitizer (the fuzz tree) the tests that open real windows, the game's window sessions among
  # them, run without leak checks (the display libraries keep what they allocate): a script read by CTest after
  # the discovered tests turns them off in those tests' own environment, so that they run in the same ctest run
  # as the others (cmake/WindowTestsWithoutLeakChecks.cmake).
  if(TILLORA_FUZZ)
    set(script "${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}_window_tests.cmake")
    set(TILLORA_TEST_LIST "${ARG_NAME}_TESTS")
    configure_file("${PROJECT_SOURCE_DIR}/cmake/WindowTestsWithoutLeakChecks.cmake" "${script}" @ONLY)
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
  endif()
  set_property(GLOBAL APPEND PROPERTY TILLORA_TEST_EXECUTABLES ${ARG_NAME})
endfunction()

# tillora_benchmark(NAME target SOURCES ... DEPS ...)
# With TILLORA_BENCH_OPTIMIZATION the benchmark's files compile at that level, from a precompiled header of their
# own made at it (the benchmarks one; the programs one is made at the tree's level, for the fuzz targets).
function(tillora_benchmark)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;DEPS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_include_directories(${ARG_NAME} PRIVATE "${PROJECT_SOURCE_DIR}/bench" "${PROJECT_SOURCE_DIR}/tests"
                                                 "${TILLORA_SOURCE_ROOT}")
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  tillora_build_paths(${ARG_NAME} RESOURCES_DIR "${TILLORA_RESOURCES_DIR}")
  tillora_warnings(${ARG_NAME})
  tillora_bench_optimization(${ARG_NAME})
  if(TILLORA_BENCH_OPTIMIZATION)
    tillora_use_precompiled_header(${ARG_NAME} benchmarks)
  else()
    tillora_use_precompiled_header(${ARG_NAME} programs)
  endif()
endfunction()
