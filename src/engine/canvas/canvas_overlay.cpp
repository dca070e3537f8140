// Draws what the canvases paint over the cameras' picture.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <map>
#include <optional>

#include <fmt/core.h>

#include "engine/canvas/canvas.h"
#include "engine/canvas/glyph_atlas.h"
#include "engine/canvas/painter.h"
#include "engine/host/screen.h"
#include "engine/render/gl_internal.h"
#include "engine/render/graphics.h"
#include "engine/render/texture.h"

namespace Engine {
namespace {

constexpr int kPictureUnit = 0;
constexpr int kGlyphUnit = 1;

// Positions are in pixels: on a screen 1920 wide, x = 960 gives 960 / 1920 * 2 - 1 = 0, the middle
// of clip space. The `flat` outputs are not interpolated, so the corners of a triangle should
// carry equal values for them.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aFromCenter;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec4 aColor;
layout(location = 5) in vec4 aBorderColor;
layout(location = 6) in vec3 aSwitches;
uniform vec2 screenSize;
out vec2 uv;
out vec2 fromCenter;
flat out vec4 shape;
flat out vec4 color;
flat out vec4 borderColor;
flat out vec3 switches;

void main() {
    uv = aUv;
    fromCenter = aFromCenter;
    shape = aShape;
    color = aColor;
    borderColor = aBorderColor;
    switches = aSwitches;
    gl_Position = vec4(aPosition / screenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// `depth` is the distance in from the edge of a rounded box, negative outside. `shape` holds the
// half size, the corner radius and the border width. With half size 50 by 20 and radius 5, the
// centre has `pastCorner` (-45, -15) and depth 5 - 0 + 15 = 20. A glyph takes its depth from the
// atlas instead, where 0.5 is the outline before `shape.y` shifts it. Adding 0.5 before clamping
// spreads each edge over one unit of depth, which smooths it.
constexpr const char* kFragmentShader = R"(
uniform sampler2D picture;
uniform sampler2D glyphs;
in vec2 uv;
in vec2 fromCenter;
flat in vec4 shape;
flat in vec4 color;
flat in vec4 borderColor;
flat in vec3 switches;
out vec4 fragment;

void main() {
    vec2 pastCorner = abs(fromCenter) - shape.xy + shape.z;
    float depth = shape.z - length(max(pastCorner, 0.0)) - min(max(pastCorner.x, pastCorner.y), 0.0);
#if GLYPHS
    depth = mix(depth, (texture(glyphs, uv).r - 0.5) * shape.x + shape.y, switches.x);
#endif
    vec4 fill = color;
#if PICTURE
    vec4 texel = texture(picture, uv);
    texel.rgb = mix(texel.rgb, vec3(dot(texel.rgb, vec3(0.299, 0.587, 0.114))), switches.z);
    fill *= mix(vec4(1.0), texel, switches.y);
#endif
    float covered = clamp(depth + 0.5, 0.0, 1.0);
    float insideBorder = clamp(depth + 0.5 - shape.w, 0.0, 1.0);
    fragment = fill * insideBorder + borderColor * (covered - insideBorder);
}
)";

// The GL copy of one atlas page. It is uploaded again just when the page's revision differs from
// the one held; starting at -1 lets a page at revision 0 be uploaded too. The texture is bound
// first because `glTexImage2D` writes to whichever one is bound.
class GlyphTexture {
public:
    void Bind(const GlyphAtlas::Page& page) {
        glActiveTexture(GL_TEXTURE0 + kGlyphUnit);
        glBindTexture(GL_TEXTURE_2D, texture_);
        if (revision_ == page.revision) return;

        revision_ = page.revision;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphAtlas::kPageSize, GlyphAtlas::kPageSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                     page.texels.data());
        Gl::SetDefaultSampling();
    }

private:
    Gl::Handle texture_{Gl::Kind::Texture};
    int revision_ = -1;
};

class CanvasRenderer {
public:
    CanvasRenderer() {
        constexpr size_t kStride = sizeof(CanvasVertex);
        glBindVertexArray(vertexArray_);
        // Each attribute records the buffer that is bound when it is set up, so this comes before
        // them. The attribute numbers must match the locations in `kVertexShader`.
        glBindBuffer(GL_ARRAY_BUFFER, vertices_);
        Gl::FloatAttribute(0, 2, kStride, offsetof(CanvasVertex, position));
        Gl::FloatAttribute(1, 2, kStride, offsetof(CanvasVertex, uv));
        Gl::FloatAttribute(2, 2, kStride, offsetof(CanvasVertex, fromCenter));
        Gl::FloatAttribute(3, 4, kStride, offsetof(CanvasVertex, shape));
        Gl::ColorAttribute(4, kStride, offsetof(CanvasVertex, color));
        Gl::ColorAttribute(5, kStride, offsetof(CanvasVertex, borderColor));
        // Reads three floats in a row from `isGlyph` on. The shader uses them as the switches for
        // glyph, picture and grey, so those members of `CanvasVertex` must stay adjacent and in
        // that order.
        Gl::FloatAttribute(6, 3, kStride, offsetof(CanvasVertex, isGlyph));
    }

    void Draw(const CanvasDrawing& drawing) {
        // The element buffer binding is part of the vertex array's state, so the array has to be
        // bound before the indices are uploaded.
        glBindVertexArray(vertexArray_);
        Gl::Upload(GL_ARRAY_BUFFER, vertices_, std::span(drawing.vertices));
        Gl::Upload(GL_ELEMENT_ARRAY_BUFFER, indices_, std::span(drawing.indices));
        for (const CanvasBatch& batch : drawing.batches) {
            // The blur comes before the batch's own triangles, so it takes in earlier batches and
            // leaves these sharp. A batch may hold a blur and no triangles. `DrawBatch` binds its
            // program and vertex array afresh and does not rely on what was bound before the blur.
            if (batch.blursBackground) Graphics::BlurFrame();
            if (batch.indexCount > 0) DrawBatch(batch);
        }
        // With the array unbound, an element buffer that is bound later elsewhere cannot replace
        // the one recorded here.
        glBindVertexArray(0);
    }

private:
    void DrawBatch(const CanvasBatch& batch) {
        const Gl::Program& program = ProgramFor(batch.glyphPage >= 0, batch.picture != nullptr);
        program.Use();
        program.Set("screenSize", Screen::Size());
        program.Set("picture", kPictureUnit);
        program.Set("glyphs", kGlyphUnit);
        // A negative page means that the batch has no glyphs. The texture of a page is made the
        // first time a batch uses it.
        if (batch.glyphPage >= 0) glyphTextures_[batch.glyphPage].Bind(GlyphAtlas::PageAt(batch.glyphPage));
        if (batch.picture) batch.picture->Bind(kPictureUnit);
        glBindVertexArray(vertexArray_);
        Gl::DrawElements(batch.firstIndex, batch.indexCount);
    }

    /// Texture look-ups are the dear part on a software driver, so each batch gets a program with only those it needs.
    const Gl::Program& ProgramFor(bool hasGlyphs, bool hasPicture) {
        std::optional<Gl::Program>& program = programs_[hasGlyphs][hasPicture];
        // Each of the four variants is built when a batch first needs it: glyphs without a picture
        // use `programs_[1][0]`, with GLYPHS 1 and PICTURE 0. The `:d` matters, since a bool would
        // otherwise be written as `true` or `false`, which `#if` in a shader does not take as a
        // number.
        if (!program) {
            program.emplace(kVertexShader, kFragmentShader,
                            fmt::format("#define GLYPHS {:d}\n#define PICTURE {:d}", hasGlyphs, hasPicture));
        }
        return *program;
    }

    Gl::Handle vertexArray_{Gl::Kind::VertexArray};
    Gl::Handle vertices_{Gl::Kind::Buffer};
    Gl::Handle indices_{Gl::Kind::Buffer};
    std::optional<Gl::Program> programs_[2][2];
    // Each page keeps its own texture and revision, so going back and forth between pages uploads
    // nothing again.
    std::map<int, GlyphTexture> glyphTextures_;
};

/// The version of what each batch samples: its picture or its page of glyphs. With the triangles, they make the
/// picture that a drawing gives.
void ReadVersions(const CanvasDrawing& drawing, std::vector<std::uint64_t>& versions) {
    // Batch i fills entry 2i with its picture's version and entry 2i + 1 with its glyph page's
    // revision, or 0 where it has none. `ChangedPixels` relies on this layout.
    versions.clear();
    for (const CanvasBatch& batch : drawing.batches) {
        versions.push_back(batch.picture ? batch.picture->Version() : 0);
        versions.push_back(batch.glyphPage >= 0 ? GlyphAtlas::PageAt(batch.glyphPage).revision : 0);
    }
}

/// The screen pixels of a triangle that can show the texels of `texels`, in fractions of the texture.
PixelBox PixelsShowing(const std::array<const CanvasVertex*, 3>& corners, const Rect& texels) {
    // Starts with the bounding box of the triangle and narrows it to where the texels land.
    // Texture coordinates map to the screen linearly, so the box around the four mapped corners of
    // `texels` holds all of that rectangle.
    Vector2 low = corners[0]->position;
    Vector2 high = low;
    for (const CanvasVertex* corner : corners) {
        low = glm::min(low, corner->position);
        high = glm::max(high, corner->position);
    }
    const Vector2 uvAlongB = corners[1]->uv - corners[0]->uv;
    const Vector2 uvAlongC = corners[2]->uv - corners[0]->uv;
    const float determinant = uvAlongB.x * uvAlongC.y - uvAlongB.y * uvAlongC.x;
    // A triangle that does not spread its texture over an area may show any of it.
    if (std::abs(determinant) > 1e-12f) {
        // The screen position of a texture coordinate, over the plane of the triangle.
        const Vector2 alongB = corners[1]->position - corners[0]->position;
        const Vector2 alongC = corners[2]->position - corners[0]->position;
        // Solves `d = uvAlongB * b + uvAlongC * c` by Cramer's rule and takes the same steps along
        // the screen edges. With uv corners (0,0), (1,0), (0,1) at (100,100), (300,100),
        // (100,200), the coordinate (0.5, 0.25) gives b = 0.5 and c = 0.25, hence (200, 125).
        const auto toScreen = [&](Vector2 uv) {
            const Vector2 d = uv - corners[0]->uv;
            const float b = (d.x * uvAlongC.y - d.y * uvAlongC.x) / determinant;
            const float c = (uvAlongB.x * d.y - uvAlongB.y * d.x) / determinant;
            return corners[0]->position + alongB * b + alongC * c;
        };
        Vector2 shownLow(INFINITY);
        Vector2 shownHigh(-INFINITY);
        for (const Vector2& uv : {texels.Min(), texels.Max(), Vector2(texels.Min().x, texels.Max().y),
                                  Vector2(texels.Max().x, texels.Min().y)}) {
            const Vector2 screen = toScreen(uv);
            shownLow = glm::min(shownLow, screen);
            shownHigh = glm::max(shownHigh, screen);
        }
        if (!std::isfinite(shownLow.x) || !std::isfinite(shownLow.y) || !std::isfinite(shownHigh.x) ||
            !std::isfinite(shownHigh.y)) {
            return PixelBox{};
        }
        low = glm::max(low, shownLow);
        high = glm::min(high, shownHigh);
    }
    // Crossed limits mean that the triangle shows none of these texels, as when it samples another
    // part of the picture.
    if (low.x > high.x || low.y > high.y) return {};
    // The pixels whose centres lie within, and one more all round for rounding.
    return PixelBox{static_cast<int>(std::floor(low.x)) - 1, static_cast<int>(std::floor(low.y)) - 1,
                    static_cast<int>(std::ceil(high.x)) + 1, static_cast<int>(std::ceil(high.y)) + 1};
}

// Decides whether the canvases need drawing again, and where. `Prepare` paints them and compares
// the result with the copy of what was last drawn. `ChangedPixels` then bounds the change when
// just the contents of pictures differ, and `Draw` draws and stores what later comparisons need.
// `ChangedPixels` and `Draw` use the drawing and flags of the latest `Prepare`, so that has to
// come first.
class CanvasOverlay : public Overlay {
public:
    CanvasOverlay() { Graphics::SetOverlay(this); }

    bool Prepare() override {
        Canvas::PaintAll(painter_);
        for (const auto& [texture, pixels, part] : painter_.Drawing().shownPictures) {
            texture->MarkShown(pixels, part);
        }
        ReadVersions(painter_.Drawing(), versions_);
        // A picture that was not painted again holds the triangles it held when they were last found alike.
        sameShapes_ = hasDrawn_ && (painter_.picture == drawnPicture_ || painter_.Drawing() == drawn_);
        // Remembers the picture just found alike, so that the next call can settle it by number
        // without comparing all the triangles.
        if (sameShapes_) drawnPicture_ = painter_.picture;
        // Equal triangles still give another image when a picture or glyph page that they sample
        // has a new version.
        differs_ = !sameShapes_ || versions_ != drawnVersions_;
        return differs_;
    }

    std::optional<PixelBox> ChangedPixels(std::span<const TextureChange> changes) override {
        const CanvasDrawing& drawing = painter_.Drawing();
        // No value means that the change could not be bounded, while an empty box means that no
        // pixel changed. Equal shapes also ensure that batch i here is the batch i whose versions
        // were stored, two for each.
        if (!sameShapes_ || shownVersions_.size() != drawing.batches.size() * 2) return std::nullopt;
        ReadVersions(drawing, nowVersions_);
        PixelBox changed;
        for (size_t i = 0; i < drawing.batches.size(); ++i) {
            const CanvasBatch& batch = drawing.batches[i];
            // A blur reads what lies below it anywhere on the screen.
            if (batch.blursBackground || nowVersions_[2 * i + 1] != shownVersions_[2 * i + 1]) return std::nullopt;
            if (nowVersions_[2 * i] == shownVersions_[2 * i]) continue;
            // One record must lead from the shown version exactly to the present one. If a picture
            // went from 4 to 6 and the records say 4 to 5 and 5 to 6, neither matches and the
            // change counts as unbounded.
            const auto change = std::ranges::find_if(changes, [&](const TextureChange& each) {
                return each.texture == batch.picture && each.before == shownVersions_[2 * i] &&
                       each.after == nowVersions_[2 * i];
            });
            if (change == changes.end()) return std::nullopt;
            if (change->pixels.IsEmpty()) continue;
            // Filtering reads a texel beside each.
            const PixelBox read = change->pixels.Grown(1);
            // Turns texels into fractions of the picture: from 64 to 128 in a width of 256 gives a
            // start of 0.25 and a width of 0.25.
            const Rect texels{Vector2(read.x0, read.y0) / change->size,
                              Vector2(read.x1 - read.x0, read.y1 - read.y0) / change->size};
            for (int index = batch.firstIndex; index + 2 < batch.firstIndex + batch.indexCount; index += 3) {
                const auto corner = [&](int k) { return &drawing.vertices.at(drawing.indices.at(index + k)); };
                changed = changed.Union(PixelsShowing({corner(0), corner(1), corner(2)}, texels));
            }
        }
        return changed;
    }

    void Draw() override {
        const CanvasDrawing& drawing = painter_.Drawing();
        // When nothing differs, the copies already equal this drawing and copying is skipped.
        if (differs_) {
            // Assigning keeps the memory of the last copy.
            drawn_.vertices.assign(drawing.vertices.begin(), drawing.vertices.end());
            drawn_.indices.assign(drawing.indices.begin(), drawing.indices.end());
            drawn_.batches.assign(drawing.batches.begin(), drawing.batches.end());
            drawn_.shownPictures.assign(drawing.shownPictures.begin(), drawing.shownPictures.end());
            drawn_.coversScreen = drawing.coversScreen;
            drawnVersions_.assign(versions_.begin(), versions_.end());
            drawnPicture_ = painter_.picture;
            hasDrawn_ = true;
            differs_ = false;
            // The stored copy is now this very drawing, so `ChangedPixels` can compare against it
            // even before the next `Prepare`.
            sameShapes_ = true;
        }
        // Read afresh, since a picture may have a newer version than `Prepare` saw. It stands
        // before the early return so that an empty drawing also leaves a list of matching size,
        // which is zero.
        ReadVersions(drawing, shownVersions_);

        if (drawing.batches.empty()) return;
        if (!renderer_) renderer_.emplace();
        renderer_->Draw(drawing);
    }

    bool CoversScreen() const override { return painter_.Drawing().coversScreen; }

private:
    Painter painter_;
    std::optional<CanvasRenderer> renderer_;
    std::vector<std::uint64_t> versions_;
    /// What the last call of `Draw` drew.
    CanvasDrawing drawn_;
    // As read by `Prepare`, whereas `shownVersions_` is read in `Draw` itself.
    std::vector<std::uint64_t> drawnVersions_;
    /// The painter's picture that `drawn_` holds the triangles of.
    std::uint64_t drawnPicture_ = ~std::uint64_t{0};
    /// The versions of what each batch sampled when `Draw` last drew, which the frame still shows.
    std::vector<std::uint64_t> shownVersions_;
    std::vector<std::uint64_t> nowVersions_;
    bool hasDrawn_ = false;
    /// Whether the prepared drawing has the triangles of the one drawn last.
    bool sameShapes_ = false;
    /// What the last call of `Prepare` found.
    bool differs_ = true;
};

// Constructing it registers it with `Graphics`. The renderer's constructor calls GL, so it is left
// to the first `Draw` that has batches instead of running during static initialisation.
CanvasOverlay overlay;

}  // namespace
}  // namespace Engine
