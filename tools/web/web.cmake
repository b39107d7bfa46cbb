# The browser build's branch of the build, for Debian's emscripten toolchain (the `web` preset):
# its compiler flags and the libraries tools/web/libraries.sh built from Debian's source packages.
set(PUCCO_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "Libraries built for the browser")
if(NOT EXISTS "${PUCCO_WEB_DEPS}/.built")
  message(FATAL_ERROR "no libraries for the browser in ${PUCCO_WEB_DEPS}: run tools/web/libraries.sh")
endif()

# The sequences hand control on by tail calls; without optimisation the frames of a long run of
# steps overflow the stack, so every configuration is built at -O2.
add_compile_options(-O2 -mtail-call)
# No path of this checkout in the program: the same commit gives the same bytes in any folder.
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=build)
add_link_options(-O2 -mtail-call)
# The libc++ of this emscripten lacks <coroutine> and a few more; see tools/web/compat.
include_directories(SYSTEM ${CMAKE_SOURCE_DIR}/tools/web/compat)

function(pucco_web_import target)
  add_library(${target} INTERFACE IMPORTED)
  target_include_directories(${target} SYSTEM INTERFACE ${PUCCO_WEB_DEPS}/include ${ARGN})
endfunction()
pucco_web_import(nlohmann_json::nlohmann_json)
pucco_web_import(SQLite::SQLite3)
target_link_libraries(SQLite::SQLite3 INTERFACE ${PUCCO_WEB_DEPS}/lib/libsqlite3.a)
pucco_web_import(PkgConfig::SDL2 ${PUCCO_WEB_DEPS}/include/SDL2)
target_link_libraries(PkgConfig::SDL2 INTERFACE
  ${PUCCO_WEB_DEPS}/lib/libSDL2_image.a ${PUCCO_WEB_DEPS}/lib/libSDL2_mixer.a ${PUCCO_WEB_DEPS}/lib/libSDL2.a)
