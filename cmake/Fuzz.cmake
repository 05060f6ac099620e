# Fuzz targets: one libFuzzer entry point per reader of outside input, in fuzz/<name>/ (see fuzz/README.md).
#
#   TILLORA_FUZZ ON (the fuzz preset, clang): every target of the build is compiled with libFuzzer's coverage
#     (but the test executables' own files: tillora_test_optimization in cmake/Tillora.cmake) and AddressSanitizer with UndefinedBehaviorSanitizer (no recovery); each fuzz target links libFuzzer.
#     With tests, each target also replays its corpus as the test "fuzz.<name>": libFuzzer runs the entry
#     point once on each file it is given (cmake/FuzzReplay.sh names the corpus's files).
#   TILLORA_FUZZ OFF: each fuzz target is a plain executable that runs its entry point once per input of its
#     corpus, registered as the test "fuzz.<name>".
#
# So one tree (the fuzz preset) serves both the sanitized tests (the asan test presets) and the fuzzing: its
# libraries are compiled once for both, in unity batches (TILLORA_UNITY, cmake/Tillora.cmake), as its tests are.
#
# A target's corpus is its seeds, made at build time by tools/fuzzseeds into <build>/fuzz/seeds/<name>, plus
# the inputs checked in under fuzz/<name>/corpus (a few small seeds and every input that once found a defect).
# An optional dictionary fuzz/<name>/<name>.dict holds the format's keywords. The names of all targets are
# written to <build>/fuzz/targets.txt for scripts/fuzz.

option(TILLORA_FUZZ "Build the fuzz targets with libFuzzer (clang)" OFF)
option(TILLORA_BUILD_FUZZ "Build the fuzz targets (corpus replays run as tests without TILLORA_FUZZ)" ON)
set(TILLORA_FUZZ_SEEDS_DIR "${PROJECT_BINARY_DIR}/fuzz/seeds")

if(TILLORA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "TILLORA_FUZZ needs clang (libFuzzer); use the fuzz preset")
  endif()
  if(TILLORA_SANITIZER)
    message(FATAL_ERROR "TILLORA_FUZZ sets its own sanitizers; leave TILLORA_SANITIZER empty")
  endif()
  set(TILLORA_BUILD_FUZZ ON CACHE BOOL "" FORCE)
  # The function sanitizer takes a coroutine's resume and destroy calls for calls of the wrong type.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  # The tree's 300 executables each link most of the game's libraries with the sanitizers' instrumentation, over
  # 20 GB in all, beside the ci tree and the compiler cache on one disk. Linked as fixed-address executables (no
  # dynamic relocations: a sixth of their size), and as every lld tree without unreached sections and with
  # compressed debug info (cmake/Sanitizers.cmake), they take about two fifths less (the app tests' executable
  # 297 MB instead of 484 MB).
  add_link_options(-no-pie)
endif()

# Everything a fuzz build makes: the fuzz targets and their seeds.
add_custom_target(tillora_fuzz)

# tillora_fuzz_target(DEPS libraries...)
# The fuzz target fuzz_<name> of the *.cpp files of the calling folder fuzz/<name>.
function(tillora_fuzz_target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  get_filename_component(name "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  set(target fuzz_${name})
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE "${TILLORA_SOURCE_ROOT}" "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} fuzz_support)
  tillora_build_paths(${target} RESOURCES_DIR "${TILLORA_RESOURCES_DIR}")
  tillora_warnings(${target})
  tillora_use_precompiled_header(${target} programs)
  if(TILLORA_FUZZ)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    if(TILLORA_BUILD_TESTS)
      add_test(NAME fuzz.${name} COMMAND bash "${PROJECT_SOURCE_DIR}/cmake/FuzzReplay.sh" $<TARGET_FILE:${target}>
                                         "${TILLORA_FUZZ_SEEDS_DIR}/${name}" "${CMAKE_CURRENT_SOURCE_DIR}/corpus")
    endif()
  else()
    target_link_libraries(${target} PRIVATE fuzz_replay_main)
    if(TILLORA_BUILD_TESTS)
      add_test(NAME fuzz.${name} COMMAND ${target} "${TILLORA_FUZZ_SEEDS_DIR}/${name}"
                                                   "${CMAKE_CURRENT_SOURCE_DIR}/corpus")
    endif()
  endif()
  add_dependencies(${target} tillora_fuzz_seeds)
  add_dependencies(tillora_fuzz ${target})
  set_property(GLOBAL APPEND PROPERTY TILLORA_FUZZ_TARGETS ${name})
endfunction()

# Adds fuzz/ and writes the list of its targets.
function(tillora_add_fuzz_folders)
  tillora_add_folders(fuzz)
  get_property(names GLOBAL PROPERTY TILLORA_FUZZ_TARGETS)
  list(SORT names)
  list(JOIN names "\n" text)
  file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/fuzz/targets.txt" CONTENT "${text}\n")
endfunction()
