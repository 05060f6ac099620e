#pragma once

// The paths of the build that tests, benchmarks and fuzz targets read at run time: the source tree's resources,
// a test folder's own data, what the build generated (the shipped packs and configuration, the game's
// executable). Each is a macro, defined only for an executable that was given the path (see
// tillora_build_paths in cmake/Tillora.cmake), so that `#ifdef TILLORA_SHIPPED_DIR` tells whether it has one.
//
// The paths live in one generated source per executable, never on a compile line: another checkout of the
// repository, at another place, then compiles every other file exactly as this one did, and the compiler
// cache serves them.

extern "C" {
const char* tillora_build_path_RESOURCES_DIR();
const char* tillora_build_path_TEST_SOURCE_DIR();
const char* tillora_build_path_SHIPPED_DIR();
const char* tillora_build_path_SHIPPED_CONFIGURATION();
const char* tillora_build_path_EXECUTABLE();
const char* tillora_build_path_PACKS_WORDS();
const char* tillora_build_path_SOURCE_DIR();
}

#ifdef TILLORA_HAS_RESOURCES_DIR
#define TILLORA_RESOURCES_DIR (tillora_build_path_RESOURCES_DIR())
#endif
#ifdef TILLORA_HAS_TEST_SOURCE_DIR
#define TILLORA_TEST_SOURCE_DIR (tillora_build_path_TEST_SOURCE_DIR())
#endif
#ifdef TILLORA_HAS_SHIPPED_DIR
#define TILLORA_SHIPPED_DIR (tillora_build_path_SHIPPED_DIR())
#endif
#ifdef TILLORA_HAS_SHIPPED_CONFIGURATION
#define TILLORA_SHIPPED_CONFIGURATION (tillora_build_path_SHIPPED_CONFIGURATION())
#endif
#ifdef TILLORA_HAS_EXECUTABLE
#define TILLORA_EXECUTABLE (tillora_build_path_EXECUTABLE())
#endif
#ifdef TILLORA_HAS_PACKS_WORDS
#define TILLORA_PACKS_WORDS (tillora_build_path_PACKS_WORDS())
#endif
#ifdef TILLORA_HAS_SOURCE_DIR
#define TILLORA_SOURCE_DIR (tillora_build_path_SOURCE_DIR())
#endif
