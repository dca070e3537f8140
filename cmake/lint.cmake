# The lint's plugin, cmake/lint_scope.cpp, which scripts/lint loads. The lint is the compiler's own Clang, so the plugin
# is built against that Clang's headers, with none of the build's flags: it runs inside the lint, not in the game.
get_filename_component(clang_program "${CMAKE_CXX_COMPILER}" REALPATH)
get_filename_component(clang_folder "${clang_program}" DIRECTORY)
get_filename_component(clang_headers "${clang_folder}/../include" ABSOLUTE)
set(lint_plugin "${PROJECT_BINARY_DIR}/lint_scope.so")
# Stripped, so that it is the same file in every checkout and the lint's record of passes holds across them.
add_custom_command(
    OUTPUT "${lint_plugin}"
    COMMAND "${CMAKE_CXX_COMPILER}" -std=c++17 -O2 -fPIC -fno-rtti -shared -Wl,--strip-all -Wall -Wextra -Werror
            -isystem "${clang_headers}" -MD -MF "${lint_plugin}.d" -o "${lint_plugin}"
            "${PROJECT_SOURCE_DIR}/cmake/lint_scope.cpp"
    DEPFILE "${lint_plugin}.d"
    COMMENT "Building the lint's plugin")
add_custom_target(lint_plugin DEPENDS "${lint_plugin}")
