# Sanitizer builds and the choice of test folders (the tsan preset; the asan tests build in the fuzz tree,
# whose sanitizers cmake/Fuzz.cmake sets).
#
#   TILLORA_SANITIZER     ""       no sanitizer
#                         address  AddressSanitizer with UndefinedBehaviorSanitizer; the first report ends the
#                                  process (no recovery)
#                         thread   ThreadSanitizer
#   TILLORA_TEST_FOLDERS  the test folders to build, relative to tests/ ("framework/core;backend"); a folder
#                         brings its subfolders. Empty: every folder.
#
# The flags apply to every target of the build (libraries, tools, tests), so that all code a test runs is
# instrumented. Fuzz builds (TILLORA_FUZZ, cmake/Fuzz.cmake) set their own. The sanitizer presets also compile
# the libraries and tests in unity batches (TILLORA_UNITY, cmake/Tillora.cmake); the ci tree, which compiles
# every file of the game's code alone, is the one that shows such a file's own faults (a missing include, an ODR
# clash), and the dev tree shows a test file's.

set(TILLORA_SANITIZER "" CACHE STRING "Sanitizers of every target: empty, address (with undefined) or thread")
set_property(CACHE TILLORA_SANITIZER PROPERTY STRINGS "" address thread)
set(TILLORA_TEST_FOLDERS "" CACHE STRING "Test folders to build, relative to tests/; empty: all")

if(TILLORA_SANITIZER STREQUAL "address")
  set(tillora_sanitizer_flags -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
elseif(TILLORA_SANITIZER STREQUAL "thread")
  set(tillora_sanitizer_flags -fsanitize=thread -fno-omit-frame-pointer)
elseif(NOT TILLORA_SANITIZER STREQUAL "")
  message(FATAL_ERROR "TILLORA_SANITIZER must be empty, address or thread, not '${TILLORA_SANITIZER}'")
endif()
if(tillora_sanitizer_flags)
  add_compile_options(${tillora_sanitizer_flags})
  add_link_options(${tillora_sanitizer_flags})
  if(TILLORA_SANITIZER STREQUAL "thread" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # g++ warns that it cannot instrument std::atomic_thread_fence; the code base uses none of its own.
    add_compile_options(-Wno-tsan)
  endif()
endif()

# TILLORA_LINKER: a linker for every executable ("lld", "gold"; empty: the compiler's default). The sanitizer and
# fuzz presets ask for lld, which links their hundred-odd test and fuzz executables several times faster; where
# the compiler cannot use it, the default linker stays (with a message).
set(TILLORA_LINKER "" CACHE STRING "Linker of every executable (-fuse-ld=...); empty: the compiler's default")
if(TILLORA_LINKER)
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-fuse-ld=${TILLORA_LINKER}" TILLORA_LINKER_WORKS)
  if(TILLORA_LINKER_WORKS)
    add_link_options("-fuse-ld=${TILLORA_LINKER}")
    # The trees' executables each link most of the game's libraries, and CI holds two trees beside the compiler
    # cache on one disk: without the sections nothing reaches and with their debug info compressed they take far
    # less of it.
    if(TILLORA_LINKER STREQUAL "lld")
      add_link_options(-Wl,--gc-sections -Wl,--compress-debug-sections=zlib)
    endif()
  else()
    message(STATUS "The linker '${TILLORA_LINKER}' is not usable here; linking with the compiler's default")
  endif()
endif()

# Whether the test folder `rel` (relative to tests/) is one of TILLORA_TEST_FOLDERS.
function(tillora_test_folder_selected rel out)
  set(selected FALSE)
  if(NOT TILLORA_TEST_FOLDERS)
    set(selected TRUE)
  endif()
  foreach(folder IN LISTS TILLORA_TEST_FOLDERS)
    string(REGEX REPLACE "/+$" "" folder "${folder}")
    if(rel STREQUAL folder OR rel MATCHES "^${folder}/")
      set(selected TRUE)
    endif()
  endforeach()
  set(${out} ${selected} PARENT_SCOPE)
endfunction()

# Adds every folder under tests/ (as tillora_add_folders does) and the target tillora_tests, which builds the
# test executables of the selected folders (what the sanitizer presets build instead of everything). The
# folders left out make no executable (TILLORA_TEST_FOLDER_SELECTED is false in them), but their test support
# libraries exist for the folders that use them; so it is in a tree without tests (TILLORA_BUILD_TESTS OFF),
# where benchmarks and fuzz targets may still use them.
function(tillora_add_test_folders)
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/*/CMakeLists.txt")
  list(SORT lists)
  add_custom_target(tillora_tests)
  foreach(list_file ${lists})
    get_filename_component(dir "${list_file}" DIRECTORY)
    file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}/tests" "${dir}")
    tillora_test_folder_selected("${rel}" TILLORA_TEST_FOLDER_SELECTED)
    add_subdirectory("${dir}" "${PROJECT_BINARY_DIR}/tests/${rel}")
  endforeach()
  get_property(targets GLOBAL PROPERTY TILLORA_TEST_EXECUTABLES)
  if(targets)
    add_dependencies(tillora_tests ${targets})
  endif()
endfunction()
