/*
 * Turns each list of sprites into an atlas: a JSON file that describes the sprites and, if any of
 * them is an SVG, one PNG sheet with the pictures drawn into it. The lines of a list are first
 * collected by an AtlasBuilder; only when all are in does it arrange the pictures, add their
 * places to the sprites and write the files. Sprites made from a glyph of the icon font take no
 * room on the sheet. Sprite names are claimed across all lists, and the picture files used are
 * then removed from the sources.
 */
#include "pack/atlases.h"

#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>

#include "engine/base/number_text.h"
#include "engine/base/text.h"
#include "engine/canvas/sprite.h"
#include "engine/core/reflection.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/render/bitmap.h"

namespace Pack {

struct SpriteOptions {
    std::optional<Color> color;
    std::string border;
};
// SetOptions() fills the struct through this description, from the words that follow a sprite's
// name and source.
TORVEX_STRUCT(SpriteOptions, color, border);

namespace {

/// Pixels for each unit of an SVG, which is a canvas unit.
constexpr int kScale = 2;
constexpr int kSheetWidth = 2048;
/// Around each picture. It repeats the picture's edge, so that filtering brings in no neighbour.
constexpr int kGutter = 2;

// Sizes and places are in pixels of the sheet, so already scaled. `x` and `y` are the corner of
// the picture itself, inside its gutter, and stay 0 until Arrange(). `svg` holds the text of the
// file, not its path.
struct Picture {
    std::string sprite;
    std::string svg;
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
};

// One number stands for all four sides. The sides are in canvas units and come out in sheet
// pixels: "12" gives 24, 24, 24, 24, and "4,8,4,8" gives 8, 16, 8, 16. Two, three or five numbers
// are refused.
Json ReadBorder(const std::string& text) {
    std::vector<std::string> sides = Split(text, ',');
    if (sides.size() == 1) sides.assign(4, text);

    Json border;
    for (const std::string& side : sides) {
        const std::optional<int> size = ParseInt(side);
        if (!size || sides.size() != 4) throw std::invalid_argument("a border is one number, or four");
        border.Add(*size * kScale);
    }
    return border;
}

void Draw(const Picture& picture, Bitmap& sheet) {
    const Bitmap drawn = Bitmap::DecodeSvg(picture.svg, picture.width, picture.height);
    for (int y = -kGutter; y < picture.height + kGutter; ++y) {
        for (int x = -kGutter; x < picture.width + kGutter; ++x) {
            // Clamping fills the gutter from the nearest edge pixel. In a picture 10 wide, x runs
            // from -2 to 11; -2 and -1 read column 0, and 10 and 11 read column 9.
            sheet.At(picture.x + x, picture.y + y) =
                drawn.At(std::clamp(x, 0, drawn.width - 1), std::clamp(y, 0, drawn.height - 1));
        }
    }
}

// Call Add() for each line, then Write() once. The builder keeps a reference to its list, which
// must outlive it.
class AtlasBuilder {
public:
    explicit AtlasBuilder(const SourceFile& list) : list_(list) {}

    const std::vector<Path>& PictureFiles() const { return pictureFiles_; }

    // The sprite is stored in the last step, so a line that throws leaves no half-made entry
    // behind.
    void Add(const SourceLine& line) {
        if (line.words.size() < 2) throw std::invalid_argument("a sprite is a name, and a glyph or an SVG file");
        const std::string& name = line.words[0];
        const std::string& source = line.words[1];
        SpriteOptions options;
        SetOptions(TypeOf<SpriteOptions>(), &options, std::span(line.words).subspan(2));

        Json sprite = Json::Object();
        if (options.color) sprite["color"] = options.color->ToString();
        if (!options.border.empty()) sprite["border"] = ReadBorder(options.border);
        if (source.ends_with(".svg")) {
            // The path is relative to the list's own folder. It is normalized because PackAtlases
            // compares it with the paths of the sources, where a leftover ".." would prevent a
            // match.
            AddPicture(name, (list_.path.parent_path() / source).lexically_normal());
            sprite["scale"] = kScale;
        } else {
            if (!Sprite::FromIcon(source))
                throw std::invalid_argument(fmt::format("the icon font has no '{}'", source));
            sprite["icon"] = source;
        }
        sprites_[name] = std::move(sprite);
    }

    void Write(PackageWriter& package) {
        Json atlas = Json::Object();
        // Comes before the sprites are copied into the atlas, because WriteSheet() is what adds
        // their rectangles.
        if (!pictures_.empty()) atlas["texture"] = WriteSheet(package);
        atlas["sprites"] = sprites_;
        package.Write(Place(".atlas", package), atlas.Dump(1));
    }

private:
    std::string Place(const char* extension, PackageWriter& package) const {
        return package.PlaceAsset(Path(list_.name).replace_extension(extension), list_.name);
    }

    void AddPicture(const std::string& sprite, const Path& file) {
        const std::string svg = Files::Read(file);
        const Bitmap natural = Bitmap::Decode(svg);
        // The widest picture that fits is 1022 units: 1022 * 2 + 4 is 2048. Arrange() relies on
        // this limit, since a new row does not help a picture wider than the sheet.
        if (natural.pixels.empty() || natural.width * kScale + 2 * kGutter > kSheetWidth) {
            throw std::invalid_argument("the picture has no size, or is too wide for an atlas");
        }
        pictures_.push_back({sprite, svg, natural.width * kScale, natural.height * kScale});
        pictureFiles_.push_back(file);
    }

    /// Lays the pictures in rows, the tallest first, and returns the size that they take.
    std::pair<int, int> Arrange() {
        // With the tallest first, a row is never higher than its first picture. The stable sort
        // keeps pictures of equal height in the order of the list, so the same list gives the same
        // sheet.
        std::ranges::stable_sort(pictures_, std::greater(), &Picture::height);
        int width = 0;
        int height = 0;
        int left = 0;
        int top = 0;
        for (Picture& picture : pictures_) {
            // Pictures of 1000 x 100, 1000 x 80 and 100 x 60 show the steps. The first two go to x
            // 2 and 1006, which leaves `left` at 2008. The third would end at 2112, so it starts a
            // row at `top` 104 and lands at (2, 106). The sheet becomes 2008 x 168.
            if (left + picture.width + 2 * kGutter > kSheetWidth) {
                left = 0;
                top = height;
            }
            picture.x = left + kGutter;
            picture.y = top + kGutter;
            left = picture.x + picture.width + kGutter;
            width = std::max(width, left);
            height = std::max(height, picture.y + picture.height + kGutter);
        }
        return {width, height};
    }

    /// Returns the texture's file name.
    std::string WriteSheet(PackageWriter& package) {
        const auto [width, height] = Arrange();
        std::string inputs;
        for (const Picture& picture : pictures_) {
            sprites_[picture.sprite]["rect"] = Json::Array({picture.x, picture.y, picture.width, picture.height});
            // Place and content of each picture go in, so an edited picture or a changed
            // arrangement gives other inputs for the sheet.
            inputs += fmt::format("{} {} {}", picture.x, picture.y, picture.svg);
        }

        const std::string name = Place(".png", package);
        package.Produce(name, inputs, [&](const Path& file) {
            Bitmap sheet(width, height);
            for (const Picture& picture : pictures_) {
                Draw(picture, sheet);
            }
            sheet.SavePng(file);
        });
        return Path(name).filename();
    }

    const SourceFile& list_;
    Json sprites_ = Json::Object();
    std::vector<Picture> pictures_;
    std::vector<Path> pictureFiles_;
};

}  // namespace

void PackAtlases(SourceFiles& sources, PackageWriter& package, Problems& problems) {
    // Made once, outside the loop, so a sprite name is unique over all the atlases and not just
    // within one.
    UniqueNames names("sprite", problems);
    for (const SourceFile& list : TakeSources(sources, "", ".sprites")) {
        AtlasBuilder atlas(list);
        for (const SourceLine& line : list.ReadLines()) {
            if (names.Claim(line.words[0], line.location)) problems.Guard(line.location, [&] { atlas.Add(line); });
        }
        problems.Guard(list.name, [&] { atlas.Write(package); });
        // Only pictures that were added are removed, so the file of a refused line stays among the
        // sources. A later list can still use a removed picture, since AddPicture() reads it from
        // disk.
        std::erase_if(sources,
                      [&](const SourceFile& file) { return std::ranges::count(atlas.PictureFiles(), file.path) > 0; });
    }
}

}  // namespace Pack
