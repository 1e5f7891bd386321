# Precompiled headers and unity builds: what a cold build (CI on a fresh machine) spends its time on is parsing
# the standard library, nlohmann/json and GoogleTest again for every file, and compiling their templates again.
#
# Precompiled headers are used where nothing is optimised (Debug, the sanitizer build) and by clang (the browser
# build). GCC 12 does not carry libstdc++'s own `#pragma GCC diagnostic` lines through a precompiled header, so an
# optimised build with one reports the library's known false -Warray-bounds positives as ours. GCC takes a
# precompiled header only when it was made with the same code-model option (-fPIC for libraries, -fPIE for
# programs): the platform layer has its own (SDL's flags), the layers above share one, the tests share one.
# -Winvalid-pch turns a header silently not used into a warning.
#
# The test programs are unity builds (TRENCHLINE_UNITY_TESTS): a few test files compiled as one. Two test files
# that define the same name in an anonymous namespace cannot share a batch; such a file is listed in
# tests/CMakeLists.txt and compiled on its own.
if(CMAKE_BUILD_TYPE STREQUAL "Debug" OR CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(pch_default ON)
else()
  set(pch_default OFF)
endif()
option(TRENCHLINE_PCH "Precompile the standard library, nlohmann/json and GoogleTest headers" ${pch_default})
option(TRENCHLINE_UNITY_TESTS "Compile the test programs as unity builds" ON)
if(TRENCHLINE_FUZZ)
  set(TRENCHLINE_PCH OFF)  # the fuzz build gives each layer its own instrumentation flags
endif()

set(TRENCHLINE_PCH_HEADERS
  <algorithm> <array> <cmath> <cstdint> <functional> <map> <memory> <optional> <string> <string_view>
  <utility> <vector> <nlohmann/json.hpp>)
set(TRENCHLINE_TEST_PCH_HEADERS ${TRENCHLINE_PCH_HEADERS} <filesystem> <fstream> <set> <sstream> <gtest/gtest.h>)

# trenchline_precompile(TARGET HEADERS...) gives TARGET its own precompiled header.
function(trenchline_precompile target)
  if(TRENCHLINE_PCH)
    target_precompile_headers(${target} PRIVATE ${ARGN})
    target_compile_options(${target} PRIVATE -Winvalid-pch)
  endif()
endfunction()

# trenchline_reuse_precompiled(TARGET OWNER) compiles TARGET with OWNER's precompiled header; their compile
# options must match.
function(trenchline_reuse_precompiled target owner)
  if(TRENCHLINE_PCH)
    target_precompile_headers(${target} REUSE_FROM ${owner})
    target_compile_options(${target} PRIVATE -Winvalid-pch)
  endif()
endfunction()

# ccache caches what is compiled with a precompiled header only when told to overlook what a precompiled
# header cannot carry (the time macros, the header's fresh timestamp).
if(TRENCHLINE_PCH AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
    CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

# trenchline_unity_tests(TARGET [ALONE files...]): TARGET's files compiled in groups of about eight. A file's
# group follows from its own name, so a new file joins one group and leaves the others as they were (batches in
# file order would all shift by one). Files given after ALONE are compiled on their own.
function(trenchline_unity_tests target)
  if(NOT TRENCHLINE_UNITY_TESTS)
    return()
  endif()
  cmake_parse_arguments(U "" "" "ALONE" ${ARGN})
  get_target_property(srcs ${target} SOURCES)
  list(LENGTH srcs count)
  math(EXPR groups "(${count} + 7) / 8")
  foreach(src ${srcs})
    get_filename_component(file ${src} NAME)
    if(file IN_LIST U_ALONE)
      set_source_files_properties(${src} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      continue()
    endif()
    string(MD5 hash ${file})
    string(SUBSTRING ${hash} 0 6 hash)
    math(EXPR group "0x${hash} % ${groups}")
    set_source_files_properties(${src} PROPERTIES UNITY_GROUP ${target}_${group})
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  # The warning is about a type of one file used in a header's; in a unity build the files are the "headers".
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
endfunction()
