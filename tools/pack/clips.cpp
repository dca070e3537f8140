#include "pack/clips.h"

#include <fmt/core.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "engine/base/color.h"
#include "engine/io/files.h"
#include "engine/io/json_binding.h"
#include "engine/video/mp4.h"

namespace Pack {

/// One clip: its size, its length and its look.
struct ClipRecipe {
    int width = 480;
    int height = 270;
    float seconds = 2;
    int fps = 15;
    Color background{0.055f, 0.067f, 0.086f, 1};
    Color accent{0.486f, 0.612f, 1, 1};
    int rings = 3;

    void Validate() const {
        if (width < 16 || height < 16 || width % 2 != 0 || height % 2 != 0) {
            throw std::invalid_argument("a clip's width and height are even, and at least 16");
        }
        if (width * height > 1920 * 1080) throw std::invalid_argument("a clip is at most 1920 x 1080");
        if (fps < 1 || fps > 60) throw std::invalid_argument("a clip has 1 to 60 pictures a second");
        if (!(seconds > 0 && seconds <= 30)) throw std::invalid_argument("a clip lasts more than 0 and at most 30 s");
        if (rings < 0 || rings > 16) throw std::invalid_argument("a clip has 0 to 16 rings");
    }
    int FrameCount() const { return std::max(1, static_cast<int>(std::lround(seconds * static_cast<float>(fps)))); }
};

TORVEX_STRUCT(ClipRecipe, width, height, seconds, fps, background, accent, rings);

namespace {

/// Changes whenever the picture that a recipe makes changes.
constexpr int kPainterVersion = 1;

uint8_t Byte(float value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

float Mix(float from, float to, float t) {
    return from + (to - from) * t;
}

/// How much of the accent covers a point at `distance` from the middle, at `time` seconds.
float Cover(const ClipRecipe& recipe, float distance, float time) {
    const float reach = 0.5f * std::hypot(static_cast<float>(recipe.width), static_cast<float>(recipe.height));
    const float thickness = 0.02f * static_cast<float>(recipe.height);
    float cover = 0;
    for (int ring = 0; ring < recipe.rings; ++ring) {
        const float phase =
            std::fmod(time / recipe.seconds + static_cast<float>(ring) / static_cast<float>(recipe.rings), 1.0f);
        const float edge = std::abs(distance - phase * reach);
        if (edge < thickness) cover = std::max(cover, (1 - edge / thickness) * (1 - phase));
    }
    // The core beats once a second.
    const float core =
        0.12f * static_cast<float>(recipe.height) * (1 + 0.2f * std::sin(2 * std::numbers::pi_v<float> * time));
    if (distance < core) cover = std::max(cover, 1.0f - 0.4f * distance / core);
    return cover;
}

void Paint(const ClipRecipe& recipe, int frame, std::span<uint8_t> pixels) {
    const float time = static_cast<float>(frame) / static_cast<float>(recipe.fps);
    const float middleX = 0.5f * static_cast<float>(recipe.width);
    const float middleY = 0.5f * static_cast<float>(recipe.height);
    size_t at = 0;
    for (int y = 0; y < recipe.height; ++y) {
        // The backdrop darkens towards the bottom.
        const float shade = 1 - 0.4f * static_cast<float>(y) / static_cast<float>(recipe.height);
        for (int x = 0; x < recipe.width; ++x) {
            const float cover =
                Cover(recipe, std::hypot(static_cast<float>(x) - middleX, static_cast<float>(y) - middleY), time);
            pixels[at++] = Byte(Mix(recipe.background.r * shade, recipe.accent.r, cover));
            pixels[at++] = Byte(Mix(recipe.background.g * shade, recipe.accent.g, cover));
            pixels[at++] = Byte(Mix(recipe.background.b * shade, recipe.accent.b, cover));
            pixels[at++] = 255;
        }
    }
}

std::string Encode(const ClipRecipe& recipe) {
    const VideoFormat format{recipe.width, recipe.height, static_cast<float>(recipe.fps)};
    return EncodeMp4(format, recipe.FrameCount(),
                     [&recipe](int frame, std::span<uint8_t> pixels) { Paint(recipe, frame, pixels); });
}

void PackLine(const SourceFile& list, const SourceLine& line, const Path& cacheFolder, PackageWriter& package) {
    if (line.isIndented) throw std::invalid_argument("a clip is one line: its name and its options");
    const std::string& name = line.words[0];
    if (name.find_first_of("/=") != name.npos) throw std::invalid_argument(fmt::format("'{}' is no name", name));

    ClipRecipe recipe;
    SetOptions(TypeOf<ClipRecipe>(), &recipe, std::span(line.words).subspan(1));
    recipe.Validate();

    const std::string inputs = fmt::format("{} {}", kPainterVersion, ToJson(recipe).Dump());
    const Path folder = Path(list.name).parent_path();
    const std::string file = package.PlaceAsset((folder / (name + ".mp4")).generic_string(), line.location);
    package.Produce(file, inputs, [&](const Path& target) {
        const Path cached = cacheFolder / "clips" / (Digest(inputs) + ".mp4");
        if (!Files::Exists(cached)) Files::Write(cached, Encode(recipe));
        WriteQuickly(target, Files::Read(cached));
    });
}

}  // namespace

void PackClips(const SourceFiles& lists, const Path& cacheFolder, PackageWriter& package, Problems& problems) {
    for (const SourceFile& list : lists) {
        for (const SourceLine& line : list.ReadLines()) {
            problems.Guard(line.location, [&] { PackLine(list, line, cacheFolder, package); });
        }
    }
}

}  // namespace Pack
