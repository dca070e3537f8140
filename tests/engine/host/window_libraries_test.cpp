/*
 * Checks that the SDL libraries are loaded with the first image and not by using the clipboard, by
 * asking the dynamic loader before and after a PNG is saved.
 */
#include <dlfcn.h>
#include <gmock/gmock.h>

#include "engine/host/host.h"
#include "engine/io/files.h"
#include "engine/render/bitmap.h"
#include "support/fresh_process.h"
#include "support/temp_folder.h"

namespace Engine {
namespace {

bool IsLoaded(const char* file) {
    // RTLD_NOLOAD yields a handle only if the library is already present, so asking does not load
    // it. The handle still counts as a reference, hence the dlclose.
    void* library = dlopen(file, RTLD_LAZY | RTLD_NOLOAD);
    if (library) dlclose(library);
    return library != nullptr;
}

// In a process of its own, where nothing has opened a window or an image before.
TEST(WindowLibraries, AreLoadedForTheFirstImageAndNotForTheClipboardWithoutAWindow) {
    Testing::InFreshProcess([] {
        Host::SetClipboard("copied");
        EXPECT_EQ(Host::Clipboard(), "copied");
        EXPECT_FALSE(IsLoaded("libSDL2-2.0.so.0"));
        EXPECT_FALSE(IsLoaded("libSDL2_image-2.0.so.0"));

        const TempFolder folder;
        Bitmap(2, 2, {.r = 255, .a = 255}).SavePng(folder / "red.png");
        EXPECT_TRUE(IsLoaded("libSDL2-2.0.so.0"));
        EXPECT_TRUE(IsLoaded("libSDL2_image-2.0.so.0"));
        EXPECT_EQ(Bitmap::Decode(Files::Read(folder / "red.png")).At(1, 1).r, 255);
    });
}

}  // namespace
}  // namespace Engine
