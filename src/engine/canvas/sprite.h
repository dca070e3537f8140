#pragma once

#include <string>
#include <string_view>

#include "engine/assets/asset.h"
#include "engine/base/color.h"
#include "engine/base/ordered_map.h"
#include "engine/canvas/widget_shape.h"

namespace Engine {

class Json;
class Texture;
struct Glyph;

/// A picture for an `Image`: a part of a texture, or a glyph of the icon font. `Assets::Load<Sprite>(name)` looks
/// in the atlases first, and then in the font.
class Sprite : public Asset {
public:
    Sprite();
    ~Sprite() override;

    /// Empty when the icon font has no glyph of that name.
    static Ptr<Sprite> FromIcon(std::string_view iconName);
    static Ptr<Sprite> FromTexture(Ptr<Texture> texture);

    /// In canvas units.
    Vector2 NativeSize() const;
    bool IsSliced() const { return border.Size() != Vector2(0, 0); }

    /// Multiplies the colour of the image that shows it.
    Color tint;
    const Glyph* icon = nullptr;
    Ptr<Texture> texture;
    /// In pixels from the texture's top-left corner.
    Rect area;
    /// The pixels along each side that keep their size when the sprite is stretched.
    Insets border;
    float pixelsPerUnit = 1;
};

/// Named sprites that share a texture. docs/canvas.md describes the file.
class SpriteAtlas : public Asset {
public:
    /// `sprites` is the file's object of that name. Throws std::runtime_error, naming the sprite, when one is unsound.
    SpriteAtlas(const Json& sprites, Ptr<Texture> texture);

    /// Empty when there is none of that name.
    Ptr<Sprite> GetSprite(const std::string& name) const;

private:
    OrderedMap<std::string, Ptr<Sprite>> sprites_;
};

}  // namespace Engine
