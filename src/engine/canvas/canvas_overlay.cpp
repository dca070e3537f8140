// Draws what the canvases paint over the cameras' picture.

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
        glBindBuffer(GL_ARRAY_BUFFER, vertices_);
        Gl::FloatAttribute(0, 2, kStride, offsetof(CanvasVertex, position));
        Gl::FloatAttribute(1, 2, kStride, offsetof(CanvasVertex, uv));
        Gl::FloatAttribute(2, 2, kStride, offsetof(CanvasVertex, fromCenter));
        Gl::FloatAttribute(3, 4, kStride, offsetof(CanvasVertex, shape));
        Gl::ColorAttribute(4, kStride, offsetof(CanvasVertex, color));
        Gl::ColorAttribute(5, kStride, offsetof(CanvasVertex, borderColor));
        Gl::FloatAttribute(6, 3, kStride, offsetof(CanvasVertex, isGlyph));
    }

    void Draw(const CanvasDrawing& drawing) {
        glBindVertexArray(vertexArray_);
        Gl::Upload(GL_ARRAY_BUFFER, vertices_, std::span(drawing.vertices));
        Gl::Upload(GL_ELEMENT_ARRAY_BUFFER, indices_, std::span(drawing.indices));
        for (const CanvasBatch& batch : drawing.batches) {
            if (batch.blursBackground) Graphics::BlurFrame();
            if (batch.indexCount > 0) DrawBatch(batch);
        }
        glBindVertexArray(0);
    }

private:
    void DrawBatch(const CanvasBatch& batch) {
        const Gl::Program& program = ProgramFor(batch.glyphPage >= 0, batch.picture != nullptr);
        program.Use();
        program.Set("screenSize", Screen::Size());
        program.Set("picture", kPictureUnit);
        program.Set("glyphs", kGlyphUnit);
        if (batch.glyphPage >= 0) glyphTextures_[batch.glyphPage].Bind(GlyphAtlas::PageAt(batch.glyphPage));
        if (batch.picture) batch.picture->Bind(kPictureUnit);
        glBindVertexArray(vertexArray_);
        Gl::DrawElements(batch.firstIndex, batch.indexCount);
    }

    /// Texture look-ups are the dear part on a software driver, so each batch gets a program with only those it needs.
    const Gl::Program& ProgramFor(bool hasGlyphs, bool hasPicture) {
        std::optional<Gl::Program>& program = programs_[hasGlyphs][hasPicture];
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
    std::map<int, GlyphTexture> glyphTextures_;
};

/// The version of what each batch samples: its picture or its page of glyphs. With the triangles, they make the
/// picture that a drawing gives.
void ReadVersions(const CanvasDrawing& drawing, std::vector<std::uint64_t>& versions) {
    versions.clear();
    for (const CanvasBatch& batch : drawing.batches) {
        versions.push_back(batch.picture ? batch.picture->Version() : 0);
        versions.push_back(batch.glyphPage >= 0 ? GlyphAtlas::PageAt(batch.glyphPage).revision : 0);
    }
}

class CanvasOverlay : public Overlay {
public:
    CanvasOverlay() { Graphics::SetOverlay(this); }

    bool Prepare() override {
        Canvas::PaintAll(painter_);
        for (const auto& [texture, pixels, part] : painter_.Drawing().shownPictures) {
            texture->MarkShown(pixels, part);
        }
        ReadVersions(painter_.Drawing(), versions_);
        differs_ = !hasDrawn_ || versions_ != drawnVersions_ || painter_.Drawing() != drawn_;
        return differs_;
    }

    void Draw() override {
        const CanvasDrawing& drawing = painter_.Drawing();
        if (differs_) {
            // Assigning keeps the memory of the last copy.
            drawn_.vertices.assign(drawing.vertices.begin(), drawing.vertices.end());
            drawn_.indices.assign(drawing.indices.begin(), drawing.indices.end());
            drawn_.batches.assign(drawing.batches.begin(), drawing.batches.end());
            drawn_.shownPictures.assign(drawing.shownPictures.begin(), drawing.shownPictures.end());
            drawn_.coversScreen = drawing.coversScreen;
            drawnVersions_.assign(versions_.begin(), versions_.end());
            hasDrawn_ = true;
            differs_ = false;
        }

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
    std::vector<std::uint64_t> drawnVersions_;
    bool hasDrawn_ = false;
    /// What the last call of `Prepare` found.
    bool differs_ = true;
};

CanvasOverlay overlay;

}  // namespace
}  // namespace Engine
