# The third-party libraries. scripts/packages.txt lists the Debian packages that provide them.

find_package(PkgConfig REQUIRED)

pkg_check_modules(FMT REQUIRED IMPORTED_TARGET fmt)
pkg_check_modules(ENGINE REQUIRED IMPORTED_TARGET
    glesv2 egl bullet freetype2 openal alsa ogg vorbis vorbisfile vorbisenc
    sqlcipher pugixml libcurl zlib libzip libcrypto lua5.4)
# The window, image and video libraries are loaded when the first window is opened, image read or video made, so only
# their headers are a build's need.
pkg_check_modules(WINDOW REQUIRED sdl2 SDL2_image)
pkg_check_modules(VIDEO REQUIRED libavformat libavcodec libavutil libswscale)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
find_library(HTTP_PARSER_LIBRARY http_parser REQUIRED)
pkg_check_modules(BENCHMARK REQUIRED IMPORTED_TARGET benchmark)

add_library(loaded_library_headers INTERFACE)
target_include_directories(loaded_library_headers SYSTEM INTERFACE ${WINDOW_INCLUDE_DIRS} ${VIDEO_INCLUDE_DIRS})
target_compile_options(loaded_library_headers INTERFACE ${WINDOW_CFLAGS_OTHER} ${VIDEO_CFLAGS_OTHER})

add_library(engine_libraries INTERFACE)
target_link_libraries(engine_libraries INTERFACE PkgConfig::ENGINE Recast Detour DetourCrowd loaded_library_headers
                      ${CMAKE_DL_LIBS})

add_library(server_libraries INTERFACE)
target_link_libraries(server_libraries INTERFACE PkgConfig::HTTPLIB ${HTTP_PARSER_LIBRARY})

add_library(tool_libraries INTERFACE)
target_link_libraries(tool_libraries INTERFACE engine_libraries)
target_include_directories(tool_libraries INTERFACE "${PROJECT_SOURCE_DIR}/tools")
