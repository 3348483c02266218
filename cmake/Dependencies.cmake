# Every outside package the project uses, found once here so each folder only links targets.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

if(OSTREL_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(OSTREL_BUILD_BENCH)
  find_package(benchmark QUIET)
endif()

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_MIXER IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(EPOXY IMPORTED_TARGET epoxy)
pkg_check_modules(IMGUI IMPORTED_TARGET imgui)
pkg_check_modules(STB IMPORTED_TARGET stb)
pkg_check_modules(ASSIMP IMPORTED_TARGET assimp)

# Debian's TinyXML is built with TIXML_USE_STL; the header expects the same define.
find_path(TINYXML_INCLUDE_DIR tinyxml.h REQUIRED)
find_library(TINYXML_LIBRARY tinyxml REQUIRED)
add_library(tinyxml_pkg INTERFACE)
target_include_directories(tinyxml_pkg INTERFACE ${TINYXML_INCLUDE_DIR})
target_link_libraries(tinyxml_pkg INTERFACE ${TINYXML_LIBRARY})
target_compile_definitions(tinyxml_pkg INTERFACE TIXML_USE_STL)
