# Third-party packages, all from Debian.
find_package(Threads REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(ZLIB REQUIRED)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(CURL REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n data)
find_package(fmt REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
add_library(Tillora::zip ALIAS PkgConfig::LIBZIP)

# The cloud stand-in keeps its documents in SQLite.
find_package(SQLite3 REQUIRED)

# Image decoding (stb_image), right-to-left reordering (FriBidi) and the desktop window (SDL2).
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
add_library(Tillora::stb ALIAS PkgConfig::STB)
pkg_check_modules(FRIBIDI REQUIRED IMPORTED_TARGET fribidi)
add_library(Tillora::fribidi ALIAS PkgConfig::FRIBIDI)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_ttf SDL2_image)
# SDL's flags carry -D_REENTRANT, which glibc no longer reads (g++ and clang define _GNU_SOURCE, which asks for
# everything it once enabled); without it, the targets that use SDL share the tree's precompiled headers.
get_target_property(sdl2_options PkgConfig::SDL2 INTERFACE_COMPILE_OPTIONS)
if(sdl2_options)
  list(REMOVE_ITEM sdl2_options -D_REENTRANT)
  set_target_properties(PkgConfig::SDL2 PROPERTIES INTERFACE_COMPILE_OPTIONS "${sdl2_options}")
endif()
add_library(Tillora::sdl2 ALIAS PkgConfig::SDL2)
# Dear ImGui draws the immediate GUI's pass in the window: Debian's static library and headers, without a package
# file. An imported target's headers are system headers, so the tree's warnings stay out of them.
find_path(IMGUI_INCLUDE_DIR imgui.h PATH_SUFFIXES imgui REQUIRED)
find_library(IMGUI_LIBRARY NAMES libimgui.a imgui REQUIRED)
add_library(Tillora::imgui INTERFACE IMPORTED)
target_include_directories(Tillora::imgui INTERFACE ${IMGUI_INCLUDE_DIR})
target_link_libraries(Tillora::imgui INTERFACE ${IMGUI_LIBRARY})

# cpp-httplib ships as a shared library with a header, without a CMake package.
find_path(HTTPLIB_INCLUDE_DIR httplib.h REQUIRED)
find_library(HTTPLIB_LIBRARY cpp-httplib REQUIRED)
add_library(Tillora::httplib INTERFACE IMPORTED)
target_include_directories(Tillora::httplib INTERFACE ${HTTPLIB_INCLUDE_DIR})
target_link_libraries(Tillora::httplib INTERFACE ${HTTPLIB_LIBRARY} Threads::Threads)

if(TILLORA_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(TILLORA_BUILD_BENCHMARKS)
  find_package(benchmark REQUIRED)
endif()
