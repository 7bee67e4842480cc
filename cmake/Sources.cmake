# A target is made of the sources in its folders, so adding a file takes no change here.

# collect_sources(<variable> <folder>...)
function(collect_sources variable)
    list(TRANSFORM ARGN APPEND /*.cpp OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
    set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# add_folder_library(<name> FOLDERS <folder>... [EXCEPT <regex>] [USES <library>...] [HIDES <library>...])
# Whoever links the library sees the headers of what it USES, but not of what it HIDES.
function(add_folder_library name)
    cmake_parse_arguments(arg "" EXCEPT "FOLDERS;USES;HIDES" ${ARGN})
    collect_sources(sources ${arg_FOLDERS})
    if(arg_EXCEPT)
        list(FILTER sources EXCLUDE REGEX ${arg_EXCEPT})
    endif()
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${arg_USES} PRIVATE ${arg_HIDES})
endfunction()
