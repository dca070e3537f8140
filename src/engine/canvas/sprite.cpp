/*
 * Builds sprites from atlas files and from the icon font, and finds them by name. The first lookup
 * indexes the names in all atlas files without building the atlases; an atlas is then asked for
 * when one of its names is wanted, and other names go to the font. The index is shared by all
 * lookups and is dropped when the mounts change, so the next lookup builds it anew. Errors in an
 * entry gain the sprite's name and then the file's address on their way out.
 */
#include "engine/canvas/sprite.h"

#include <map>
#include <optional>
#include <stdexcept>

#include <fmt/core.h>

#include "engine/assets/assets.h"
#include "engine/canvas/font.h"
#include "engine/io/json.h"
#include "engine/render/texture.h"

namespace Engine {
namespace {

constexpr std::string_view kAtlasExtension = ".atlas";
constexpr float kIconSize = 96;

Vector4 ReadFour(const Json& numbers) {
    if (numbers.Size() != 4) numbers.Fail("four numbers are expected");
    return {numbers.At(0).AsFloat(), numbers.At(1).AsFloat(), numbers.At(2).AsFloat(), numbers.At(3).AsFloat()};
}

Ptr<Sprite> ReadIcon(const Json& iconName) {
    const Ptr<Sprite> sprite = Sprite::FromIcon(iconName.AsString());
    if (!sprite) iconName.Fail(fmt::format("the icon font has no \"{}\"", iconName.AsString()));
    return sprite;
}

// `rect` is x, y, width and height in pixels, and `scale` is the number of pixels to a canvas
// unit, 1 if left out.
Ptr<Sprite> ReadPicture(const Json& entry, const Ptr<Texture>& texture) {
    if (!texture) entry.Fail("the atlas has no texture");

    const Ptr<Sprite> sprite = Sprite::FromTexture(texture);
    const Vector4 rect = ReadFour(entry.At("rect"));
    const Rect area{{rect[0], rect[1]}, {rect[2], rect[3]}};
    // Until now the sprite's area is the whole texture, so a rectangle that sticks out is changed
    // by the intersection. In a texture 64 wide, x 48 with width 32 is cut to 16 and refused.
    if (area.size.x <= 0 || area.size.y <= 0 || area.Intersection(sprite->area) != area) {
        entry.Fail("it does not lie within the texture");
    }
    sprite->area = area;

    sprite->pixelsPerUnit = entry["scale"].FloatOr(1);
    if (sprite->pixelsPerUnit <= 0) entry.Fail("its scale must be above 0");
    if (const Json* border = entry.Find("border")) {
        const Vector4 sides = ReadFour(*border);
        sprite->border = {sides[0], sides[1], sides[2], sides[3]};
    }
    return sprite;
}

// An entry with `icon` is read as a glyph even if it also has a `rect`. The colour applies to both
// kinds, and without one the sprite keeps its default tint.
Ptr<Sprite> ReadSprite(const Json& entry, const Ptr<Texture>& texture) {
    const Ptr<Sprite> sprite = entry.Contains("icon") ? ReadIcon(entry.At("icon")) : ReadPicture(entry, texture);
    if (const Json* color = entry.Find("color")) {
        const std::optional<Color> tint = Color::Parse(color->AsString());
        if (!tint) color->Fail("that is no colour");
        sprite->tint = *tint;
    }
    return sprite;
}

Ptr<Asset> LoadAtlas(const AssetFile& file) {
    const Json atlas = Json::Parse(file.ReadBytes(), file.address);
    try {
        // Stays empty for an atlas without a texture, which is fine as long as all its entries are
        // icons.
        Ptr<Texture> texture;
        if (const Json* address = atlas.Find("texture")) {
            texture = Assets::Find<Texture>(address->AsString());
            if (!texture) address->Fail("there is no such texture");
        }
        return New<SpriteAtlas>(atlas.At("sprites"), texture);
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(fmt::format("{}: {}", file.address, error.what()));
    }
}

/// Knows which atlas holds each sprite, so that only the atlases in use are loaded.
class SpriteDirectory {
public:
    SpriteDirectory() {
        for (const AssetFile& file : Assets::List(kAtlasExtension)) {
            RunGuarded(nullptr, [&] { Index(file); });
        }
    }

    Ptr<Sprite> Find(const std::string& name) {
        if (const auto found = atlasOf_.find(name); found != atlasOf_.end()) {
            return Assets::Find<SpriteAtlas>(found->second)->GetSprite(name);
        }
        // While an icon's sprite is in use, all who ask get that one.
        Ref<Sprite>& known = icons_[name];
        const Ptr<Sprite> icon = known ? Ptr<Sprite>(known) : Sprite::FromIcon(name);
        // Stored as a Ref, so the directory itself does not keep the icon in use.
        known = icon;
        return icon;
    }

private:
    void Index(const AssetFile& file) {
        const Json atlas = Json::Parse(file.ReadBytes(), file.address);
        for (const auto& [name, entry] : atlas["sprites"].Members()) {
            // emplace keeps the first entry, so when two atlases share a name, the one listed
            // first wins.
            atlasOf_.emplace(name, file.address);
        }
    }

    std::map<std::string, std::string> atlasOf_;
    std::map<std::string, Ref<Sprite>> icons_;
};

std::optional<SpriteDirectory> directory;

Ptr<Asset> FindSprite(std::string_view name) {
    if (!directory) directory.emplace();
    return directory->Find(std::string(name));
}

const AssetFormat kAtlasFormat(kAtlasExtension, typeid(SpriteAtlas), LoadAtlas);
const AssetFinder kSpriteFinder(typeid(Sprite), FindSprite);
// The comma discards the result of Add and yields true, which lets the subscription run as the
// initialiser of a constant.
const bool kFollowsMounts = (Assets::OnMountsChanged().Add([] { directory.reset(); }), true);

}  // namespace

// Defined here because the header only declares Texture, while this file includes its full
// definition.
Sprite::Sprite() = default;
Sprite::~Sprite() = default;

Ptr<Sprite> Sprite::FromIcon(std::string_view iconName) {
    const Glyph* glyph = Fonts::FindIcon(iconName);
    if (!glyph) return nullptr;

    const Ptr<Sprite> sprite = New<Sprite>();
    sprite->SetName(std::string(iconName));
    // The sprite points at the glyph without owning it.
    sprite->icon = glyph;
    return sprite;
}

// The texture must not be null, and its size has to be read before the pointer is moved from.
Ptr<Sprite> Sprite::FromTexture(Ptr<Texture> texture) {
    const Ptr<Sprite> sprite = New<Sprite>();
    sprite->area.size = texture->Size();
    sprite->texture = std::move(texture);
    return sprite;
}

// An area of 128 by 64 pixels at 2 pixels per unit measures 64 by 32. An icon has no pixel area,
// so it gets a fixed square.
Vector2 Sprite::NativeSize() const {
    return icon ? Vector2(kIconSize) : area.size / pixelsPerUnit;
}

// One unsound entry stops the whole atlas, as the exception leaves the constructor.
SpriteAtlas::SpriteAtlas(const Json& sprites, Ptr<Texture> texture) {
    for (const auto& [name, entry] : sprites.Members()) {
        try {
            sprites_[name] = ReadSprite(entry, texture);
            sprites_[name]->SetName(name);
        } catch (const JsonError& error) {
            throw std::runtime_error(fmt::format("sprite \"{}\": {}", name, error.what()));
        }
    }
}

Ptr<Sprite> SpriteAtlas::GetSprite(const std::string& name) const {
    const auto found = sprites_.find(name);
    return found == sprites_.end() ? nullptr : found->second;
}

}  // namespace Engine
