/*
 * Fills one table with the functions of SDL2 and SDL2_image, found by name at run time. The first
 * call of Sdl runs Load through LoadOnce, which keeps either the table or the error for later
 * calls.
 */
#include "engine/host/sdl_internal.h"

#include "engine/host/shared_library.h"

namespace Engine {
namespace {

constexpr char kPurpose[] = "cannot load the window libraries";
constexpr char kWindowFile[] = "libSDL2-2.0.so.0";
constexpr char kImageFile[] = "libSDL2_image-2.0.so.0";

// Uses one name for both the table's field and the library's symbol, so the two cannot differ. It
// expects `library` and `functions` in scope.
#define TORVEX_FIND(name) library.Find(functions.name, #name)

// A field added to WindowLibraries needs its line here or in FindImage, or it stays null. The
// first name that the library lacks throws and ends the load.
void FindWindow(const SharedLibrary& library, WindowLibraries& functions) {
    TORVEX_FIND(SDL_ConvertSurfaceFormat);
    TORVEX_FIND(SDL_CreateRGBSurfaceWithFormatFrom);
    TORVEX_FIND(SDL_CreateWindow);
    TORVEX_FIND(SDL_DestroyWindow);
    TORVEX_FIND(SDL_DisableScreenSaver);
    TORVEX_FIND(SDL_EnableScreenSaver);
    TORVEX_FIND(SDL_FreeSurface);
    TORVEX_FIND(SDL_GL_CreateContext);
    TORVEX_FIND(SDL_GL_DeleteContext);
    TORVEX_FIND(SDL_GL_GetDrawableSize);
    TORVEX_FIND(SDL_GL_LoadLibrary);
    TORVEX_FIND(SDL_GL_SetAttribute);
    TORVEX_FIND(SDL_GL_SetSwapInterval);
    TORVEX_FIND(SDL_GL_SwapWindow);
    TORVEX_FIND(SDL_GetCPUCount);
    TORVEX_FIND(SDL_GetClipboardText);
    TORVEX_FIND(SDL_GetDisplayDPI);
    TORVEX_FIND(SDL_GetError);
    TORVEX_FIND(SDL_GetRelativeMouseMode);
    TORVEX_FIND(SDL_GetScancodeName);
    TORVEX_FIND(SDL_GetWindowFlags);
    TORVEX_FIND(SDL_GetWindowSize);
    TORVEX_FIND(SDL_Init);
    TORVEX_FIND(SDL_IsScreenSaverEnabled);
    TORVEX_FIND(SDL_IsTextInputActive);
    TORVEX_FIND(SDL_OpenURL);
    TORVEX_FIND(SDL_PollEvent);
    TORVEX_FIND(SDL_RWFromConstMem);
    TORVEX_FIND(SDL_RWclose);
    TORVEX_FIND(SDL_SetClipboardText);
    TORVEX_FIND(SDL_SetHint);
    TORVEX_FIND(SDL_SetRelativeMouseMode);
    TORVEX_FIND(SDL_SetWindowFullscreen);
    TORVEX_FIND(SDL_SetWindowMinimumSize);
    TORVEX_FIND(SDL_StartTextInput);
    TORVEX_FIND(SDL_StopTextInput);
    TORVEX_FIND(SDL_WasInit);
    TORVEX_FIND(SDL_free);
    TORVEX_FIND(SDL_getenv);
}

void FindImage(const SharedLibrary& library, WindowLibraries& functions) {
    TORVEX_FIND(IMG_LoadPNG_RW);
    TORVEX_FIND(IMG_LoadSVG_RW);
    TORVEX_FIND(IMG_LoadSizedSVG_RW);
    TORVEX_FIND(IMG_SavePNG);
    TORVEX_FIND(IMG_isPNG);
    TORVEX_FIND(IMG_isSVG);
}

#undef TORVEX_FIND

bool isLoaded = false;

// The SharedLibrary objects end with their statements, but the libraries stay loaded, so the
// addresses in the table remain valid. The flag is set last: a failure in either library leaves it
// false.
WindowLibraries Load() {
    WindowLibraries functions;
    FindWindow(SharedLibrary(kWindowFile, kPurpose), functions);
    FindImage(SharedLibrary(kImageFile, kPurpose), functions);
    isLoaded = true;
    return functions;
}

}  // namespace

const WindowLibraries& Sdl() {
    return LoadOnce<WindowLibraries, Load>();
}

// Reads the flag alone and never starts a load.
bool IsSdlLoaded() {
    return isLoaded;
}

}  // namespace Engine
