# The compiler, its flags, the compiler cache and the precompiled headers.

if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 19)
    message(FATAL_ERROR "Torvex needs Clang 19 (GCC 12 destroys the captures of a lambda twice inside co_await). "
                        "Configure with a preset, for example: cmake --preset dev")
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin")

# Everything that the precompiled headers must agree with.
set(TORVEX_LANGUAGE_FLAGS -ffp-contract=off -fPIE -pthread -DGLM_FORCE_CTOR_INIT -DGLM_FORCE_LEFT_HANDED)

# Deprecation warnings are off because libstdc++ 12 raises one inside its own std::stable_sort.
add_compile_options(${TORVEX_LANGUAGE_FLAGS} -ffile-compilation-dir=.
                    -Wall -Wextra -Werror -Wno-unused-parameter -Wno-missing-field-initializers
                    -Wno-deprecated-declarations)
# A library that nothing calls is not loaded at start.
add_link_options(-fuse-ld=mold -pthread -Wl,--as-needed)

find_program(CCACHE ccache)
if(CCACHE)
    # Paths are made relative to the checkout, so that several checkouts share one cache.
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}" CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 CCACHE_PCH_EXTSUM=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime "${CCACHE}")
endif()

# Precompiles cmake/<name>.h, with the build type's flags and then those given, for the targets that link `<name>_pch`.
# CMake's own precompiled headers hold the path of the checkout and so defeat the shared cache; here the cache keys on a
# checksum of the preprocessed text instead.
function(torvex_precompile name)
    set(header "${PROJECT_SOURCE_DIR}/cmake/${name}.h")
    set(output "${PROJECT_BINARY_DIR}/${name}.pch")
    string(TOUPPER "${CMAKE_BUILD_TYPE}" config)
    separate_arguments(flags UNIX_COMMAND "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${config}}")
    set(compile "${CMAKE_CXX_COMPILER}" -std=c++20 ${flags} ${ARGN} ${TORVEX_LANGUAGE_FLAGS} -x c++-header "${header}")
    add_custom_command(
        OUTPUT "${output}"
        COMMAND ${compile} -fpch-instantiate-templates -Xclang -fno-pch-timestamp -MD -MF "${output}.d" -o "${output}"
        COMMAND ${compile} -E -P | sha256sum > "${output}.sum"
        DEPFILE "${output}.d"
        COMMENT "Precompiling ${name}.h")
    add_custom_target(${name}_pch_file DEPENDS "${output}")
    add_library(${name}_pch INTERFACE)
    add_dependencies(${name}_pch ${name}_pch_file)
    target_compile_options(${name}_pch INTERFACE "SHELL:-include-pch \"${output}\"")
endfunction()

# The tests' own sources take these flags after the build type's. The sanitizer build optimises the code under test
# lightly, for its tests' time goes to that code, and compiles the tests themselves unoptimised, which halves their
# compile time.
set(TORVEX_TEST_FLAGS "" CACHE STRING "Flags of the tests' own sources, after those of the build type")

torvex_precompile(standard_headers)
torvex_precompile(test_headers ${TORVEX_TEST_FLAGS})
