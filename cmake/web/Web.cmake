# The browser build: the libraries come from the prefix scripts/web builds (TRENCHLINE_WEB_PREFIX), linked
# by full path (emcc turns -lSDL2_mixer and friends into port downloads, which fail here). Stands in for the
# desktop's find_package results under the same target names.
if(NOT TRENCHLINE_WEB_PREFIX)
  message(FATAL_ERROR "the web build needs -DTRENCHLINE_WEB_PREFIX=<prefix of the web libraries> (scripts/web sets it)")
endif()
set(P ${TRENCHLINE_WEB_PREFIX})
set(TRENCHLINE_TESTS OFF CACHE BOOL "" FORCE)
set(TRENCHLINE_BENCH OFF CACHE BOOL "" FORCE)
set(TRENCHLINE_FUZZ OFF CACHE BOOL "" FORCE)

# Routines' symmetric transfer needs wasm tail calls (every current browser has them).
add_compile_options(-fexceptions -mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -mtail-call)
# The toolchain's gaps in C++20 (coroutines under std::experimental, no floating-point from_chars).
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/cmake/web/compat)
add_compile_options("SHELL:-include ${CMAKE_SOURCE_DIR}/cmake/web/compat/charconv_float.h")

add_library(trenchline_web_sdl INTERFACE)
# SDL2's headers first, as -I: the sysroot carries SDL 1.2's, searched before any -isystem.
target_include_directories(trenchline_web_sdl INTERFACE ${P}/include/SDL2 ${P}/include)
target_link_libraries(trenchline_web_sdl INTERFACE
  ${P}/lib/libSDL2_mixer.a ${P}/lib/libSDL2_ttf.a ${P}/lib/libSDL2_image.a ${P}/lib/libSDL2.a
  ${P}/lib/libpng16.a ${P}/lib/libfreetype.a ${P}/lib/libz.a)
add_library(PkgConfig::SDL2 ALIAS trenchline_web_sdl)
add_library(PkgConfig::SDL2_CORE ALIAS trenchline_web_sdl)

add_library(trenchline_web_sqlite INTERFACE)
target_include_directories(trenchline_web_sqlite SYSTEM INTERFACE ${P}/include)
target_link_libraries(trenchline_web_sqlite INTERFACE ${P}/lib/libsqlite3.a)
add_library(SQLite::SQLite3 ALIAS trenchline_web_sqlite)

add_library(trenchline_web_json INTERFACE)
target_include_directories(trenchline_web_json SYSTEM INTERFACE ${P}/include)
add_library(nlohmann_json::nlohmann_json ALIAS trenchline_web_json)

# MD5 from libmd in place of the desktop's crypto library; HTTPS through the browser's fetch.
add_library(trenchline_web_md5 INTERFACE)
target_include_directories(trenchline_web_md5 SYSTEM INTERFACE ${P}/include)
target_link_libraries(trenchline_web_md5 INTERFACE ${P}/lib/libmd5.a)
add_library(OpenSSL::Crypto ALIAS trenchline_web_md5)
add_library(trenchline_web_none INTERFACE)
add_library(CURL::libcurl ALIAS trenchline_web_none)
add_library(Threads::Threads ALIAS trenchline_web_none)

# Desktop-only sources and their browser counterparts under platform/web.
set(TRENCHLINE_PLATFORM_DESKTOP_ONLY platform/net/HttpClient.cpp platform/digest/Md5.cpp)

function(trenchline_web_executable)
  add_executable(trenchline ${CMAKE_SOURCE_DIR}/src/platform/web/WebMain.cpp ${CMAKE_SOURCE_DIR}/src/platform/web/WebProbe.cpp)
  target_compile_options(trenchline PRIVATE ${TRENCHLINE_WARNINGS})
  target_link_libraries(trenchline PRIVATE tl_app)
  set(web ${CMAKE_SOURCE_DIR}/src/platform/web)
  set(font /usr/share/fonts/truetype/dejavu)
  target_link_options(trenchline PRIVATE
    -lidbfs.js -lfetch.js
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sENVIRONMENT=web -sFETCH=1
    "-sEXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency','ccall','cwrap']"
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['trenchline_sdl_audio_helpers']"
    "SHELL:--js-library ${web}/WebLibrary.js"
    "SHELL:--pre-js ${web}/WebPre.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/data"
    # The texts' font sits where the desktop finds it.
    "SHELL:--preload-file ${font}/DejaVuSans.ttf@${font}/DejaVuSans.ttf"
    "SHELL:--preload-file ${font}/DejaVuSans-Bold.ttf@${font}/DejaVuSans-Bold.ttf")
  set_target_properties(trenchline PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR} SUFFIX ".js"
    LINK_DEPENDS "${web}/WebPre.js;${web}/WebLibrary.js")
endfunction()
