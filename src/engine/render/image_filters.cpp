/*
 * Runs full-screen passes over render targets: a copy that can smooth edges, a blur, a bloom, and
 * a blur that begins at given depths. The blurring effects shrink the picture into a scratch
 * target, blur it there, and draw the result back over the picture with a weight. Each pass ends
 * in one shared draw that sets uniforms of the program in use, so `Use` must come first. Blend,
 * depth, cull and scissor switches are not restored afterwards.
 */
#include "engine/render/image_filters_internal.h"

namespace Engine {
namespace {

constexpr int kShrinkFactor = 4;
/// Blurs reach as far, against the picture's height, as they do in a scratch picture of this height.
constexpr float kReferenceHeight = 144;

// Vertices 0, 1 and 2 give corners (0, 0), (2, 0) and (0, 2), so clip positions (-1, -1), (3, -1)
// and (-1, 3): one triangle over the whole target, with `vUv` running from 0 to 1 across the
// visible part.
constexpr std::string_view kCoverShader = R"(
uniform float uDepth;
uniform float uFlip;
out vec2 vUv;

void main() {
    vec2 corner = vec2(gl_VertexID & 1, gl_VertexID >> 1) * 2.0;
    vUv = vec2(corner.x, mix(corner.y, 1.0 - corner.y, uFlip));
    gl_Position = vec4(corner * 2.0 - 1.0, uDepth, 1.0);
})";

constexpr std::string_view kCopyShader = R"(
uniform sampler2D uSource;
uniform vec4 uWeight;
in vec2 vUv;
out vec4 oColor;

void main() {
    oColor = texture(uSource, vUv) * uWeight;
})";

// Finds the direction of an edge from four corner samples and blurs along it: far cheaper in software than
// multisampling.
constexpr std::string_view kSmoothShader = R"(
uniform sampler2D uSource;
uniform vec2 uTexel;
in vec2 vUv;
out vec4 oColor;

vec4 At(vec2 offset) {
    return textureLod(uSource, vUv + offset * uTexel, 0.0);
}

void main() {
    const vec4 kLuma = vec4(0.3, 0.59, 0.11, 0.25);
    float rising = dot(At(vec2(0.5, 0.5)) - At(vec2(-0.5, -0.5)), kLuma);
    float falling = dot(At(vec2(0.5, -0.5)) - At(vec2(-0.5, 0.5)), kLuma);
    vec2 along = vec2(falling - rising, falling + rising);
    along = clamp(along / (min(abs(along.x), abs(along.y)) + 0.03), -4.0, 4.0) * 0.3;
    oColor = (At(along) + At(-along)) * 0.5;
})";

// At a quarter of the size, samples one texel off the centre fall where four texels meet, so with
// linear filtering four reads average a 4 by 4 block. With a threshold of 0.6, a colour whose
// brightest channel is 0.8 keeps half; a threshold of 0 keeps all colours whole.
constexpr std::string_view kShrinkShader = R"(
uniform sampler2D uSource;
uniform vec2 uTexel;
uniform float uThreshold;
in vec2 vUv;
out vec4 oColor;

vec4 At(float x, float y) {
    vec4 color = texture(uSource, vUv + vec2(x, y) * uTexel);
    return uThreshold > 0.0 ? color * smoothstep(uThreshold, 1.0, max(color.r, max(color.g, color.b))) : color;
}

void main() {
    oColor = (At(-1.0, -1.0) + At(1.0, -1.0) + At(-1.0, 1.0) + At(1.0, 1.0)) * 0.25;
})";

// A nine-tap Gaussian, in five samples that each fall between two texels.
constexpr std::string_view kBlurShader = R"(
uniform sampler2D uSource;
uniform vec2 uStep;
in vec2 vUv;
out vec4 oColor;

vec4 Pair(float steps) {
    return texture(uSource, vUv + uStep * steps) + texture(uSource, vUv - uStep * steps);
}

void main() {
    oColor = texture(uSource, vUv) * 0.227028 + Pair(1.384615) * 0.316216 + Pair(3.230769) * 0.070270;
})";

void DrawOpaquely() {
    for (const GLenum test : {GL_BLEND, GL_DEPTH_TEST, GL_CULL_FACE, GL_SCISSOR_TEST}) {
        glDisable(test);
    }
}

}  // namespace

ImageFilters::ImageFilters()
    : copy_(kCoverShader, kCopyShader),
      smooth_(kCoverShader, kSmoothShader),
      shrink_(kCoverShader, kShrinkShader),
      blur_(kCoverShader, kBlurShader) {}

void ImageFilters::Copy(const Gl::Target& source, const Gl::Target& destination, bool smoothEdges, bool upsideDown,
                        bool keepsScissor) {
    DrawOpaquely();
    // Switching the test off left the caller's rectangle in place, so this limits the copy to it
    // again.
    if (keepsScissor) glEnable(GL_SCISSOR_TEST);
    const Gl::Program& program = smoothEdges ? smooth_ : copy_;
    program.Use();
    program.Set("uWeight", Vector4(1));
    Draw(program, source, destination, upsideDown);
}

void ImageFilters::Blur(const Gl::Target& picture) {
    BlurIntoScratch(picture, 0, 2);
    DrawScratchOver(picture, Vector4(1));
}

void ImageFilters::Bloom(const Gl::Target& picture, float threshold, float intensity) {
    BlurIntoScratch(picture, threshold, 2);
    Gl::BlendPremultiplied();
    // Zero alpha makes premultiplied blending keep all of the picture and add the glow to it.
    DrawScratchOver(picture, Vector4(Vector3(intensity), 0));
}

void ImageFilters::BlurBeyond(const Gl::Target& picture, std::span<const float> depths) {
    BlurIntoScratch(picture, 0, 1);
    Gl::BlendPremultiplied();
    glEnable(GL_DEPTH_TEST);
    // The picture's own depths decide where each layer lands; a layer that wrote its depth would
    // hide the farther ones drawn after it.
    glDepthMask(GL_FALSE);
    // With these weights the blur's share grows in equal steps, and is whole behind the last depth.
    for (size_t i = 0; i < depths.size(); ++i) {
        // For three depths the weights are 1/3, 1/2 and 1, so the blur's share becomes 1/3, then
        // 1/3 + 2/3 * 1/2 = 2/3, then 1.
        DrawScratchOver(picture, Vector4(1 / static_cast<float>(depths.size() - i)), depths[i]);
    }
}

void ImageFilters::BlurIntoScratch(const Gl::Target& picture, float threshold, int rounds) {
    DrawOpaquely();
    scratch_.Resize(picture.Width() / kShrinkFactor, picture.Height() / kShrinkFactor);
    halfBlurred_.Resize(scratch_.Width(), scratch_.Height());
    shrink_.Use();
    shrink_.Set("uThreshold", threshold);
    Draw(shrink_, picture, scratch_);

    // A 1920 by 1080 picture has a 480 by 270 scratch, so a step is 270 / 144 = 1.875 texels both
    // ways, divided by each side to give texture coordinates.
    const Vector2 step = scratch_.Size().y / kReferenceHeight / scratch_.Size();
    blur_.Use();
    for (int round = 0; round < rounds; ++round) {
        blur_.Set("uStep", Vector2(step.x, 0));
        Draw(blur_, scratch_, halfBlurred_);
        blur_.Set("uStep", Vector2(0, step.y));
        // A target cannot be read while it is drawn into, so the two take turns, and each round
        // ends back in `scratch_`.
        Draw(blur_, halfBlurred_, scratch_);
    }
}

void ImageFilters::DrawScratchOver(const Gl::Target& picture, Vector4 weight, float depth) {
    copy_.Use();
    copy_.Set("uWeight", weight);
    Draw(copy_, scratch_, picture, false, depth);
}

void ImageFilters::Draw(const Gl::Program& program, const Gl::Target& source, const Gl::Target& destination,
                        bool upsideDown, float depth) {
    destination.Bind();
    source.BindTexture();
    program.Set("uTexel", 1.0f / source.Size());
    program.Set("uFlip", upsideDown ? 1.0f : 0.0f);
    program.Set("uDepth", depth);
    glBindVertexArray(noVertices_);
    Gl::DrawArrays(0, 3);
}

}  // namespace Engine
