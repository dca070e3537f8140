#include "pack/clips.h"

#include <fmt/core.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <set>
#include <stdexcept>

#include "engine/animation/particle_system.h"
#include "engine/assets/assets.h"
#include "engine/assets/template.h"
#include "engine/base/color.h"
#include "engine/core/clock.h"
#include "engine/core/loop.h"
#include "engine/host/screen.h"
#include "engine/io/files.h"
#include "engine/io/json_binding.h"
#include "engine/io/xml.h"
#include "engine/render/graphics.h"
#include "engine/scene/scene_object.h"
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
    /// An effect template: the clip films it on `stage`, fired `shots` times a second, in place of the rings.
    std::string effect;
    /// A template with a camera and an object "muzzle", on which the effect plays.
    std::string stage;
    float shots = 6;

    bool IsFilmed() const { return !effect.empty(); }

    void Validate() const {
        if (width < 16 || height < 16 || width % 2 != 0 || height % 2 != 0) {
            throw std::invalid_argument("a clip's width and height are even, and at least 16");
        }
        if (width * height > 1920 * 1080) throw std::invalid_argument("a clip is at most 1920 x 1080");
        if (fps < 1 || fps > 60) throw std::invalid_argument("a clip has 1 to 60 pictures a second");
        if (!(seconds > 0 && seconds <= 30)) throw std::invalid_argument("a clip lasts more than 0 and at most 30 s");
        if (rings < 0 || rings > 16) throw std::invalid_argument("a clip has 0 to 16 rings");
        if (IsFilmed() && stage.empty()) throw std::invalid_argument("a clip of an effect needs a stage");
        if (!IsFilmed() && !stage.empty()) throw std::invalid_argument("a stage needs an effect to film");
        if (!(shots > 0 && shots <= 30)) throw std::invalid_argument("an effect fires 1 to 30 times a second");
    }
    int FrameCount() const { return std::max(1, static_cast<int>(std::lround(seconds * static_cast<float>(fps)))); }
};

TORVEX_STRUCT(ClipRecipe, width, height, seconds, fps, background, accent, rings, effect, stage, shots);

namespace {

/// Changes whenever the picture that a recipe makes changes.
constexpr int kPainterVersion = 1;
/// Its named colours reach the stages.
constexpr std::string_view kThemeFile = "theme.xml";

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

Ptr<Template> RequireTemplate(const std::string& name) {
    const Ptr<Template> found = Assets::Find<Template>(name);
    if (!found) throw std::invalid_argument(fmt::format("there is no template '{}'", name));
    return found;
}

/// Films an effect offscreen, a picture at a time, through the camera of its stage. The frames run as the game's do,
/// so the effect looks as it does in a battle.
class EffectFilm {
public:
    explicit EffectFilm(const ClipRecipe& recipe) : recipe_(recipe) {
        Screen::SetSize(recipe.width, recipe.height);
        stage_ = RequireTemplate(recipe.stage)->Instantiate();
        const Ref<SceneObject> muzzle = stage_->FindDescendant("muzzle");
        if (!muzzle) throw std::invalid_argument(fmt::format("the stage '{}' has no object 'muzzle'", recipe.stage));
        particles_ = RequireTemplate(recipe.effect)->Instantiate(muzzle)->GetComponentsInChildren<ParticleSystem>();
        if (particles_.empty()) throw std::invalid_argument(fmt::format("'{}' has no particles", recipe.effect));
    }
    EffectFilm(const EffectFilm&) = delete;
    EffectFilm& operator=(const EffectFilm&) = delete;
    ~EffectFilm() { stage_->DestroyNow(); }

    void Paint(int frame, std::span<uint8_t> pixels) {
        const auto due = static_cast<int>(
            std::lround(static_cast<double>(frame) * Clock::kFramesPerSecond / static_cast<double>(recipe_.fps)));
        // Each picture shows the frame that runs at its time, so that a shot is seen in the picture it falls on.
        for (; steps_ <= due; ++steps_) {
            FireWhenDue();
            Loop::Step();
        }
        const Bitmap picture = Graphics::Screenshot();
        if (picture.width != recipe_.width || picture.height != recipe_.height) {
            throw std::runtime_error("the offscreen picture is not of the clip's size");
        }
        std::memcpy(pixels.data(), picture.pixels.data(), pixels.size());
    }

private:
    /// A shot is due at each whole multiple of the interval; the first one is the effect's own start.
    void FireWhenDue() {
        const double time = static_cast<double>(steps_) / Clock::kFramesPerSecond;
        if (time < static_cast<double>(shotsFired_) / recipe_.shots) return;
        if (shotsFired_++ == 0) return;
        for (const Ref<ParticleSystem>& particle : particles_) {
            particle->Stop();
            particle->Play();
        }
    }

    const ClipRecipe& recipe_;
    Ref<SceneObject> stage_;
    std::vector<Ref<ParticleSystem>> particles_;
    int steps_ = 0;
    int shotsFired_ = 0;
};

std::string Encode(const ClipRecipe& recipe) {
    const VideoFormat format{recipe.width, recipe.height, static_cast<float>(recipe.fps)};
    if (recipe.IsFilmed()) {
        EffectFilm film(recipe);
        return EncodeMp4(format, recipe.FrameCount(),
                         [&film](int frame, std::span<uint8_t> pixels) { film.Paint(frame, pixels); });
    }
    return EncodeMp4(format, recipe.FrameCount(),
                     [&recipe](int frame, std::span<uint8_t> pixels) { Paint(recipe, frame, pixels); });
}

/// Adds the text of the file that writes the template `name`, and of those of the templates it uses, once each.
void AddTemplateSources(const std::string& name, std::set<std::string>& seen, std::string& texts) {
    if (!seen.insert(name).second) return;
    const std::optional<AssetFile> file = Assets::Locate(name + ".xml");
    if (!file || !Assets::TypeAt(file->address).IsA(TypeOf<Template>())) return;

    texts += file->ReadBytes();
    std::vector<XmlNode> open = {file->ReadXml()};
    while (!open.empty()) {
        XmlNode element = std::move(open.back());
        open.pop_back();
        AddTemplateSources(element.tag, seen, texts);
        std::ranges::move(element.children, std::back_inserter(open));
    }
}

/// What the clip is made from: its recipe and, for a filmed one, the templates of its stage and effect and the
/// theme that colours them.
std::string InputsOf(const ClipRecipe& recipe) {
    std::string inputs = fmt::format("{} {}", kPainterVersion, ToJson(recipe).Dump());
    if (!recipe.IsFilmed()) return inputs;

    std::set<std::string> seen;
    std::string texts;
    AddTemplateSources(recipe.stage, seen, texts);
    AddTemplateSources(recipe.effect, seen, texts);
    if (const std::optional<AssetFile> theme = Assets::Locate(kThemeFile)) texts += theme->ReadBytes();
    return inputs + " " + Digest(texts);
}

/// While it lives, the templates of the content can be loaded, as they are in the game.
class MountedContent {
public:
    explicit MountedContent(Path folder) : folder_(std::move(folder)) { Assets::Mount(folder_); }
    MountedContent(const MountedContent&) = delete;
    MountedContent& operator=(const MountedContent&) = delete;
    ~MountedContent() { Assets::Unmount(folder_); }

private:
    Path folder_;
};

void PackLine(const SourceFile& list, const SourceLine& line, const Path& cacheFolder, PackageWriter& package) {
    if (line.isIndented) throw std::invalid_argument("a clip is one line: its name and its options");
    const std::string& name = line.words[0];
    if (name.find_first_of("/=") != name.npos) throw std::invalid_argument(fmt::format("'{}' is no name", name));

    ClipRecipe recipe;
    SetOptions(TypeOf<ClipRecipe>(), &recipe, std::span(line.words).subspan(1));
    recipe.Validate();

    const std::string inputs = InputsOf(recipe);
    const Path folder = Path(list.name).parent_path();
    const std::string file = package.PlaceAsset((folder / (name + ".mp4")).generic_string(), line.location);
    package.Produce(file, inputs, [&](const Path& target) {
        const Path cached = cacheFolder / "clips" / (Digest(inputs) + ".mp4");
        if (!Files::Exists(cached)) Files::Write(cached, Encode(recipe));
        WriteQuickly(target, Files::Read(cached));
    });
}

}  // namespace

void PackClips(const SourceFiles& lists, const Path& contentFolder, const Path& cacheFolder, PackageWriter& package,
               Problems& problems) {
    const MountedContent content(contentFolder);
    for (const SourceFile& list : lists) {
        for (const SourceLine& line : list.ReadLines()) {
            problems.Guard(line.location, [&] { PackLine(list, line, cacheFolder, package); });
        }
    }
}

}  // namespace Pack
