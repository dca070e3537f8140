#pragma once

#include <SDL.h>
#include <SDL_image.h>

namespace Engine {

/// The functions of the window and image libraries, which the game loads when it first opens a window or reads or
/// writes an image rather than at start: a start without a window needs neither, and they bring half of the shared
/// libraries that a start would otherwise load.
struct WindowLibraries {
    // SDL2
    decltype(&SDL_ConvertSurfaceFormat) SDL_ConvertSurfaceFormat = nullptr;
    decltype(&SDL_CreateRGBSurfaceWithFormatFrom) SDL_CreateRGBSurfaceWithFormatFrom = nullptr;
    decltype(&SDL_CreateWindow) SDL_CreateWindow = nullptr;
    decltype(&SDL_DestroyWindow) SDL_DestroyWindow = nullptr;
    decltype(&SDL_DisableScreenSaver) SDL_DisableScreenSaver = nullptr;
    decltype(&SDL_EnableScreenSaver) SDL_EnableScreenSaver = nullptr;
    decltype(&SDL_FreeSurface) SDL_FreeSurface = nullptr;
    decltype(&SDL_GL_CreateContext) SDL_GL_CreateContext = nullptr;
    decltype(&SDL_GL_DeleteContext) SDL_GL_DeleteContext = nullptr;
    decltype(&SDL_GL_GetDrawableSize) SDL_GL_GetDrawableSize = nullptr;
    decltype(&SDL_GL_LoadLibrary) SDL_GL_LoadLibrary = nullptr;
    decltype(&SDL_GL_SetAttribute) SDL_GL_SetAttribute = nullptr;
    decltype(&SDL_GL_SetSwapInterval) SDL_GL_SetSwapInterval = nullptr;
    decltype(&SDL_GL_SwapWindow) SDL_GL_SwapWindow = nullptr;
    decltype(&SDL_GetCPUCount) SDL_GetCPUCount = nullptr;
    decltype(&SDL_GetClipboardText) SDL_GetClipboardText = nullptr;
    decltype(&SDL_GetDisplayDPI) SDL_GetDisplayDPI = nullptr;
    decltype(&SDL_GetError) SDL_GetError = nullptr;
    decltype(&SDL_GetRelativeMouseMode) SDL_GetRelativeMouseMode = nullptr;
    decltype(&SDL_GetScancodeName) SDL_GetScancodeName = nullptr;
    decltype(&SDL_GetWindowFlags) SDL_GetWindowFlags = nullptr;
    decltype(&SDL_GetWindowSize) SDL_GetWindowSize = nullptr;
    decltype(&SDL_Init) SDL_Init = nullptr;
    decltype(&SDL_IsScreenSaverEnabled) SDL_IsScreenSaverEnabled = nullptr;
    decltype(&SDL_IsTextInputActive) SDL_IsTextInputActive = nullptr;
    decltype(&SDL_OpenURL) SDL_OpenURL = nullptr;
    decltype(&SDL_PollEvent) SDL_PollEvent = nullptr;
    decltype(&SDL_RWFromConstMem) SDL_RWFromConstMem = nullptr;
    decltype(&SDL_RWclose) SDL_RWclose = nullptr;
    decltype(&SDL_SetClipboardText) SDL_SetClipboardText = nullptr;
    decltype(&SDL_SetHint) SDL_SetHint = nullptr;
    decltype(&SDL_SetRelativeMouseMode) SDL_SetRelativeMouseMode = nullptr;
    decltype(&SDL_SetWindowFullscreen) SDL_SetWindowFullscreen = nullptr;
    decltype(&SDL_SetWindowMinimumSize) SDL_SetWindowMinimumSize = nullptr;
    decltype(&SDL_StartTextInput) SDL_StartTextInput = nullptr;
    decltype(&SDL_StopTextInput) SDL_StopTextInput = nullptr;
    decltype(&SDL_WasInit) SDL_WasInit = nullptr;
    decltype(&SDL_free) SDL_free = nullptr;
    decltype(&SDL_getenv) SDL_getenv = nullptr;

    // SDL2_image
    decltype(&IMG_LoadPNG_RW) IMG_LoadPNG_RW = nullptr;
    decltype(&IMG_LoadSVG_RW) IMG_LoadSVG_RW = nullptr;
    decltype(&IMG_LoadSizedSVG_RW) IMG_LoadSizedSVG_RW = nullptr;
    decltype(&IMG_SavePNG) IMG_SavePNG = nullptr;
    decltype(&IMG_isPNG) IMG_isPNG = nullptr;
    decltype(&IMG_isSVG) IMG_isSVG = nullptr;
};

/// The libraries, loaded at the first call. When they cannot be, that call and every later one throws
/// `std::runtime_error`.
const WindowLibraries& Sdl();
/// False until `Sdl` has loaded them: before that no window can be open, and asking needs no libraries.
bool IsSdlLoaded();

}  // namespace Engine
