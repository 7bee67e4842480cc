# How every target is compiled and linked.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_SCAN_FOR_MODULES OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

add_compile_options(-Wall -Wextra -Wno-missing-field-initializers -Werror)

# A fused multiply-add rounds differently, and a run has to give the same bytes on every machine.
add_compile_options(-ffp-contract=off)

if(CORNERBEAT_SANITIZE)
    set(sanitizers -fsanitize=address,undefined,float-cast-overflow -fno-sanitize=vptr -fno-sanitize-recover=all)
    add_compile_options(${sanitizers} -fno-omit-frame-pointer)
    add_compile_definitions(CORNERBEAT_SANITIZE _GLIBCXX_ASSERTIONS)
    add_link_options(${sanitizers})

    # The sanitizers' tables hold millions of addresses, which every test would otherwise have to relocate at its start.
    add_compile_options(-fno-pie)
    add_link_options(-no-pie)
endif()

# Both only make the build faster, so neither is required.
find_program(CCACHE ccache)
if(CCACHE)
    # The first setting spares a miss a run of the preprocessor; without the second, precompiled headers always miss.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_DEPEND=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_ctime,include_file_mtime ${CCACHE})
endif()
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=mold HAVE_MOLD)
if(HAVE_MOLD)
    add_link_options(-fuse-ld=mold)
endif()
