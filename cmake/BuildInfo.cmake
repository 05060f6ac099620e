# The revision a build is made from: the git branch and commit the build information shows ("Branch: ",
# "Commit: "), or "unknown" for both outside a git checkout (or without git).
#
# Included once from the top-level CMakeLists.txt. It writes the source TILLORA_BUILD_REVISION_SOURCE at
# configure time and adds the target tillora_build_revision, which runs on every build and rewrites that
# source only when the revision changed: a rebuild after a new commit (or a switch of branch) recompiles that
# one file and relinks, without a reconfigure, and a build at the same revision recompiles nothing.
# framework/app compiles the source and depends on the target.
#
# Run as a script it does the writing: cmake -DSOURCE_DIR=<checkout> -DOUTPUT=<file> -P BuildInfo.cmake

function(tillora_read_git_value source_dir out_var)
  set(value "unknown")
  if(GIT_EXECUTABLE)
    execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${source_dir}" ${ARGN}
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(result EQUAL 0 AND NOT output STREQUAL "")
      set(value "${output}")
    endif()
  endif()
  set(${out_var} "${value}" PARENT_SCOPE)
endfunction()

function(tillora_write_build_revision source_dir output)
  find_package(Git QUIET)
  set(branch "unknown")
  set(commit "unknown")
  tillora_read_git_value("${source_dir}" commit rev-parse --verify HEAD)
  if(NOT commit STREQUAL "unknown")
    tillora_read_git_value("${source_dir}" branch rev-parse --abbrev-ref HEAD)
  endif()
  # Only letters that need no escaping inside a C++ string literal make it into the source.
  string(REGEX REPLACE "[^A-Za-z0-9._/+-]" "_" branch "${branch}")
  string(REGEX REPLACE "[^0-9a-f]" "" commit_digits "${commit}")
  if(NOT commit STREQUAL commit_digits)
    set(commit "unknown")
  endif()
  string(CONCAT content
         "// Written by cmake/BuildInfo.cmake: the revision this build was made from.\n"
         "#include \"framework/app/BuildRevision.h\"\n\n"
         "namespace Corvella {\n\n"
         "const char* BuildRevision::Branch() noexcept { return \"${branch}\"; }\n"
         "const char* BuildRevision::Commit() noexcept { return \"${commit}\"; }\n\n"
         "} // namespace Corvella\n")
  if(EXISTS "${output}")
    file(READ "${output}" previous)
    if(previous STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE "${output}" "${content}")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  tillora_write_build_revision("${SOURCE_DIR}" "${OUTPUT}")
  return()
endif()

set(TILLORA_BUILD_REVISION_SOURCE "${PROJECT_BINARY_DIR}/generated/framework/app/BuildRevision.cpp")
tillora_write_build_revision("${PROJECT_SOURCE_DIR}" "${TILLORA_BUILD_REVISION_SOURCE}")
add_custom_target(tillora_build_revision
                  COMMAND "${CMAKE_COMMAND}" "-DSOURCE_DIR=${PROJECT_SOURCE_DIR}"
                          "-DOUTPUT=${TILLORA_BUILD_REVISION_SOURCE}" -P "${CMAKE_CURRENT_LIST_FILE}"
                  BYPRODUCTS "${TILLORA_BUILD_REVISION_SOURCE}"
                  COMMENT "Checking the revision of the build"
                  VERBATIM)
