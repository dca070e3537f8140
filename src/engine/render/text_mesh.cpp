#include "engine/render/text_mesh.h"

#include <cmath>

#include "engine/canvas/text_layout.h"
#include "engine/core/reflection.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"

namespace Engine {
namespace {

constexpr int kPixelsPerEm = 64;
constexpr int kMargin = 8;

uint8_t ToByte(float part) {
    return static_cast<uint8_t>(std::lround(Clamp01(part) * 255));
}

void PaintGlyph(Bitmap& picture, const PlacedGlyph& placed) {
    const GlyphCoverage coverage = Fonts::Rasterise(*placed.glyph, kPixelsPerEm);
    const Color color = placed.color.value_or(kWhite);
    const int left = kMargin + static_cast<int>(std::lround(placed.pen.x)) + coverage.left;
    const int top = kMargin - static_cast<int>(std::lround(placed.pen.y)) - coverage.top;
    for (int y = std::max(top, 0); y < std::min(top + coverage.height, picture.height); ++y) {
        for (int x = std::max(left, 0); x < std::min(left + coverage.width, picture.width); ++x) {
            const uint8_t alpha = coverage.pixels[(y - top) * coverage.width + x - left];
            Pixel& pixel = picture.At(x, y);
            if (alpha > pixel.a) pixel = {ToByte(color.r), ToByte(color.g), ToByte(color.b), alpha};
        }
    }
}

Bitmap PaintText(std::string_view text) {
    const TextStyle style{.fontSize = kPixelsPerEm, .weight = FontWeight::SemiBold, .align = TextAlign::Center};
    const TextBlock block = LayOutText(text, style);
    Bitmap picture(static_cast<int>(block.size.x) + 2 * kMargin, static_cast<int>(block.size.y) + 2 * kMargin);
    for (const PlacedGlyph& placed : block.glyphs) {
        PaintGlyph(picture, placed);
    }
    return picture;
}

}  // namespace

TORVEX_TYPE(TextMesh, Renderer, text, fontSize, facesCamera);

void TextMesh::Submit(DrawList& list) {
    if (text.empty()) return;
    if (text != paintedText_) {
        picture_ = New<ImageTexture>(PaintText(text), true);
        paintedText_ = text;
    }

    const Matrix4 placement = Owner().WorldMatrix();
    const Vector2 half = picture_->Size() * (fontSize / kPixelsPerEm / 2);
    Vector3 right(placement[0]);
    Vector3 up(placement[1]);
    if (facesCamera) {
        right = list.View().right * glm::length(right);
        up = list.View().up * glm::length(up);
    }
    list.BeginQuads(*picture_, placement[3], CurrentLook());
    list.AddRectangle(placement[3], right * half.x, up * half.y, {.size = {1, 1}}, kWhite);
}

}  // namespace Engine
