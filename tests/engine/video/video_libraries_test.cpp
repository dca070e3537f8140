/*
 * Checks that the video libraries stay unloaded until a video is first written or read, and that a
 * failure to load them names the library or function that is missing.
 */
#include <dlfcn.h>
#include <gmock/gmock.h>

#include "engine/video/mp4.h"
#include "engine/video/video_libraries_internal.h"
#include "support/fresh_process.h"

namespace Engine {
namespace {

using testing::HasSubstr;

bool IsLoaded(const std::string& file) {
    // RTLD_NOLOAD gives a handle only if the library is already in the process, so asking does not
    // load it. A handle obtained this way still adds a reference, which dlclose gives back.
    void* library = dlopen(file.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (library) dlclose(library);
    return library != nullptr;
}

std::string LoadingError(const VideoLibraryFiles& files) {
    try {
        LoadVideoLibraries(files);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "";
}

// In a process of its own, where nothing has opened a video before.
TEST(VideoLibraries, AreLoadedWhenTheFirstVideoIsMade) {
    Testing::InFreshProcess([] {
        const VideoLibraryFiles files = VideoLibraryFiles::Installed();
        for (const std::string& file : {files.util, files.scale, files.codec, files.format}) {
            EXPECT_FALSE(IsLoaded(file)) << file;
        }

        // The callback leaves the pixels as they are, since only the use of the libraries matters
        // here. Encoding and then reading back exercises both directions before the second check.
        const std::string video = EncodeMp4({.width = 16, .height = 16}, 2, [](int, std::span<uint8_t>) {});
        Mp4Reader reader(video);
        EXPECT_TRUE(reader.Advance());
        for (const std::string& file : {files.util, files.scale, files.codec, files.format}) {
            EXPECT_TRUE(IsLoaded(file)) << file;
        }
    });
}

TEST(VideoLibraries, AMissingLibraryOrFunctionIsNamedInTheError) {
    const VideoLibraryFiles installed = VideoLibraryFiles::Installed();
    struct Case {
        // A pointer to member lets a case say which one of the paths it replaces.
        std::string VideoLibraryFiles::* library;
        std::string file;
        std::string named;
    };
    const Case cases[] = {
        {&VideoLibraryFiles::util, "libavutil.so.0", "libavutil.so.0"},
        {&VideoLibraryFiles::scale, "libswscale.so.0", "libswscale.so.0"},
        {&VideoLibraryFiles::codec, "libavcodec.so.0", "libavcodec.so.0"},
        {&VideoLibraryFiles::format, "libavformat.so.0", "libavformat.so.0"},
        // A library of another kind, which loads but lacks the functions.
        {&VideoLibraryFiles::format, installed.util, "av_find_best_stream"},
    };
    for (const Case& test : cases) {
        // Each case starts from the installed paths again, so exactly one library is wrong and the
        // error can only be about that one.
        VideoLibraryFiles files = installed;
        files.*test.library = test.file;
        const std::string error = LoadingError(files);
        EXPECT_THAT(error, HasSubstr("cannot load the video libraries")) << test.file;
        EXPECT_THAT(error, HasSubstr(test.named)) << test.file;
    }
}

}  // namespace
}  // namespace Engine
