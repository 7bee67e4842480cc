# Most sources take less time to compile than the library headers that they include, so those are compiled once. Our own
# headers are not, since every edit would then rebuild everything. `./check tidy` does without, and so finds any include
# that a source lacks.

set(STANDARD_HEADERS
    <algorithm> <array> <cmath> <cstdint> <cstdio> <cstring> <memory> <optional> <span> <string> <string_view> <vector>)

# share_precompiled_headers(<name> HEADERS <header>... [USES <library>...] TARGETS <target>...)
# The targets have to be compiled with the options of the calling folder.
function(share_precompiled_headers name)
    if(CMAKE_DISABLE_PRECOMPILE_HEADERS)
        return()
    endif()
    cmake_parse_arguments(arg "" "" "HEADERS;USES;TARGETS" ${ARGN})
    file(CONFIGURE OUTPUT ${name}.cpp CONTENT "")
    add_library(${name} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
    target_link_libraries(${name} PRIVATE ${arg_USES})
    target_precompile_headers(${name} PRIVATE ${arg_HEADERS})
    foreach(target IN LISTS arg_TARGETS)
        target_precompile_headers(${target} REUSE_FROM ${name})
    endforeach()
endfunction()

# Some libraries ask for this, and a source has to agree on it with the precompiled headers.
add_compile_options(-pthread)

# A header that comes out of ccache has a new date.
add_compile_options("$<$<CXX_COMPILER_ID:Clang>:SHELL:-Xclang -fno-pch-timestamp>")

# Where a library's own options keep a source from using them, the build is only slower.
add_compile_options(-Wno-error=invalid-pch)
