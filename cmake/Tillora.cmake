# Helpers shared by every folder's CMakeLists.txt.

set(TILLORA_SOURCE_ROOT "${PROJECT_SOURCE_DIR}/src")
set(TILLORA_RESOURCES_DIR "${PROJECT_SOURCE_DIR}/resources")

function(tillora_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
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
  else()
    add_library(${ARG_NAME} INTERFACE ${headers})
    target_include_directories(${ARG_NAME} INTERFACE "${TILLORA_SOURCE_ROOT}")
    target_link_libraries(${ARG_NAME} INTERFACE ${ARG_DEPS} ${ARG_PRIVATE_DEPS})
  endif()
endfunction()

# tillora_tests(NAME target DEPS ...)
# One GoogleTest executable of the *.cpp files of the calling folder; each test is registered with CTest.
function(tillora_tests)
  cmake_parse_arguments(ARG "" "NAME" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    # A test folder that has no test files yet builds nothing.
    return()
  endif()
  add_executable(${ARG_NAME} ${sources})
  target_include_directories(${ARG_NAME} PRIVATE "${PROJECT_SOURCE_DIR}/tests" "${TILLORA_SOURCE_ROOT}")
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest GTest::gtest_main Threads::Threads)
  # Test data beside the test sources is found through TILLORA_TEST_SOURCE_DIR, never through __FILE__
  # (the compiler cache hands the compiler relative paths).
  target_compile_definitions(${ARG_NAME} PRIVATE TILLORA_RESOURCES_DIR="${TILLORA_RESOURCES_DIR}"
                             TILLORA_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  tillora_warnings(${ARG_NAME})
  gtest_discover_tests(${ARG_NAME} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
                       PROPERTIES ENVIRONMENT "TILLORA_RESOURCES_DIR=${TILLORA_RESOURCES_DIR}")
endfunction()

# tillora_benchmark(NAME target SOURCES ... DEPS ...)
function(tillora_benchmark)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;DEPS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_include_directories(${ARG_NAME} PRIVATE "${PROJECT_SOURCE_DIR}/bench" "${PROJECT_SOURCE_DIR}/tests"
                                                 "${TILLORA_SOURCE_ROOT}")
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${ARG_NAME} PRIVATE TILLORA_RESOURCES_DIR="${TILLORA_RESOURCES_DIR}")
  tillora_warnings(${ARG_NAME})
endfunction()
