#pragma once

#include "engine/render/gl_internal.h"

namespace Engine {

/// The passes that work on a whole picture. Blurs are made at a quarter of the size, where they cost little.
class ImageFilters {
public:
    ImageFilters();

    /// Stretches `source` over `destination`, within the scissor box set before when `keepsScissor`.
    void Copy(const Gl::Target& source, const Gl::Target& destination, bool smoothEdges, bool upsideDown,
              bool keepsScissor = false);
    void Blur(const Gl::Target& picture);
    /// Lets what is brighter than `threshold` glow.
    void Bloom(const Gl::Target& picture, float threshold, float intensity);
    /// Blurs by depth. Each depth, in clip space and from near to far, lets more of the blur through behind it.
    void BlurBeyond(const Gl::Target& picture, std::span<const float> depths);

private:
    void BlurIntoScratch(const Gl::Target& picture, float threshold, int rounds);
    void DrawScratchOver(const Gl::Target& picture, Vector4 weight, float depth = 0);
    void Draw(const Gl::Program& program, const Gl::Target& source, const Gl::Target& destination,
              bool upsideDown = false, float depth = 0);

    Gl::Handle noVertices_{Gl::Kind::VertexArray};
    Gl::Program copy_;
    Gl::Program smooth_;
    Gl::Program shrink_;
    Gl::Program blur_;
    Gl::Target scratch_;
    Gl::Target halfBlurred_;
};

}  // namespace Engine
