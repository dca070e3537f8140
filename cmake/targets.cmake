# How folders become libraries and programs.

# All sources below the folders, except each program's main.cpp.
function(torvex_sources result)
    list(TRANSFORM ARGN APPEND "/*.cpp" OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" ${patterns})
    list(FILTER sources EXCLUDE REGEX "(^|/)main\\.cpp$")
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

add_library(project_settings INTERFACE)
target_include_directories(project_settings INTERFACE "${PROJECT_SOURCE_DIR}/src")
target_link_libraries(project_settings INTERFACE PkgConfig::FMT)

# torvex_layer(<name> <folder>... [USES <layer>...] [PRIVATE <library>...])
# Each folder is an object library, so the linker never drops a class that only registers itself. Linking <name>
# brings in the objects of the layer and of those it uses.
function(torvex_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 layer "" "" "USES;PRIVATE")
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE project_settings ${layer_USES})

    torvex_sources(sources ${layer_UNPARSED_ARGUMENTS})
    foreach(source IN LISTS sources)
        cmake_path(GET source PARENT_PATH folder)
        string(REGEX REPLACE "^src/" "" library "${folder}")
        string(REPLACE "/" "." library "${library}.objects")
        if(NOT TARGET ${library})
            add_library(${library} OBJECT EXCLUDE_FROM_ALL)
            target_link_libraries(${library} PRIVATE project_settings standard_headers_pch ${layer_PRIVATE})
            target_sources(${name} INTERFACE $<TARGET_OBJECTS:${library}>)
            target_link_libraries(${name} INTERFACE ${library})
        endif()
        target_sources(${library} PRIVATE "${source}")
    endforeach()
endfunction()

# torvex_program(<name> <main source> <layer or library>...)
function(torvex_program name main)
    add_executable(${name} "${main}")
    target_link_libraries(${name} PRIVATE standard_headers_pch ${ARGN})
    target_compile_definitions(${name} PRIVATE TORVEX_VERSION="${PROJECT_VERSION}")
endfunction()
