#pragma once

#include "engine/canvas/canvas_element.h"
#include "engine/canvas/sprite.h"
#include "engine/core/enumeration.h"

namespace Engine {

/// The way an image grows as its fill amount rises. The round ones start at the top.
TORVEX_ENUM(FillDirection, Right, Left, Up, Down, Clockwise, CounterClockwise);

/// A sprite tinted by `color`, or without one a box of that colour.
class Image : public Graphic {
public:
    Ptr<Sprite> sprite;
    /// Whether a sprite that is not sliced covers the rectangle. Otherwise it keeps its proportions within it.
    bool stretch = false;
    /// Of the corners. Half the size or more makes a disc or a capsule.
    float radius = 0;
    float border = 0;
    Color borderColor;
    FillDirection fill = FillDirection::Right;
    /// The part that is shown, from 0 to 1.
    float fillAmount = 1;

    /// Gives the rectangle the size of the sprite, if there is one.
    void SetNativeSize();

    void Paint(Painter& painter) override;
    bool TakeLookChange() override;

private:
    struct Look {
        const Sprite* sprite = nullptr;
        bool stretch = false;
        float radius = 0;
        float border = 0;
        Color borderColor;
        FillDirection fill = FillDirection::Right;
        float fillAmount = 1;
        bool operator==(const Look&) const = default;
    };

    void PaintPlain(Painter& painter, const Rect& rect) const;
    void PaintSprite(Painter& painter, const Rect& rect) const;
    void PaintSlices(Painter& painter, const Rect& rect) const;
    BoxPaint BoxOver(const Rect& rect) const;

    Look look_;
};

/// An image that only ever shows a sprite: without one it is blank. Pointers pass through it.
class Icon : public Image {
public:
    Icon() { hit = false; }

    void Paint(Painter& painter) override;
};

/// A texture over the whole rectangle: what a camera sees, or a video. Without one it is blank.
class RawImage : public Graphic {
public:
    RawImage();
    ~RawImage() override;

    Ptr<Texture> texture;
    /// Whether the texture is distorted to fit. Otherwise it keeps its proportions, and is cropped.
    bool stretch = false;
    float radius = 0;

    void Paint(Painter& painter) override;
    /// What the texture shows is not its look: the drawing names the textures that it shows, and whoever draws it
    /// asks them for their versions.
    bool TakeLookChange() override;

private:
    Rect SeenColumns(const Rect& uv, const Rect& rect, const Rect& onScreen, const Rect& seen);

    struct Look {
        const Texture* texture = nullptr;
        Vector2 textureSize;
        /// A camera's picture is known to be opaque once it has been drawn, and may then cover the screen.
        bool isOpaque = false;
        bool stretch = false;
        float radius = 0;
        bool operator==(const Look&) const = default;
    };

    Look look_;
};

}  // namespace Engine
