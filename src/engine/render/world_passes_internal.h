#pragma once

#include <optional>

#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/gl_internal.h"
#include "engine/render/lighting.h"

namespace Engine {

/// What the passes of one camera share.
struct PassContext {
    const Viewpoint& view;
    const Atmosphere& atmosphere;
    Sunlight sun;
};

/// Draws meshes, with one instanced call for each run of equal ones.
class MeshPass {
public:
    MeshPass();
    void Draw(std::span<const DrawList::MeshItem> items, const PassContext& context);

private:
    struct Instance {
        std::array<Vector4, 3> placementRows;
        Color color;
        Vector4 glowAndEmission;
        Vector4 effects;  ///< Dissolve, flash, pattern, shading.
    };

    /// What a program's uniforms hold: they keep their values from one pass to the next.
    struct Uniforms {
        Matrix4 viewProjection;
        Vector3 eye;
        Vector4 fogPlane;
        Vector3 fogColor;
        Vector3 ambient;
        Vector3 toSun;
        Vector3 sunColor;
        float time = 0;

        bool operator==(const Uniforms&) const = default;
    };
    /// The state that the runs of one pass have set so far; what is unknown is set by the first run.
    struct RunState {
        const Mesh* mesh = nullptr;
        std::optional<bool> isGroundMark;
        std::optional<bool> isMirrored;
    };

    void UploadInstances(std::span<const DrawList::MeshItem> items);
    void Use(const Gl::Program& program, std::optional<Uniforms>& set, const Uniforms& uniforms);
    void DrawRun(const DrawList::MeshItem& item, size_t firstInstance, size_t count, RunState& state);

    Gl::Program plain_;
    Gl::Program perPixel_;
    std::optional<Uniforms> plainUniforms_;
    std::optional<Uniforms> perPixelUniforms_;
    Gl::Handle vertexArray_{Gl::Kind::VertexArray};
    Gl::Handle instanceBuffer_{Gl::Kind::Buffer};
    std::vector<Instance> instances_;
};

/// Draws billboards, ribbons and text, with one call for each run that shares a texture.
class QuadPass {
public:
    QuadPass();
    void Draw(const DrawList& list, const PassContext& context);

private:
    Gl::Program program_;
    Gl::Handle vertexArray_{Gl::Kind::VertexArray};
    Gl::Handle cornerBuffer_{Gl::Kind::Buffer};
    Gl::Handle indexBuffer_{Gl::Kind::Buffer};
    std::vector<GLuint> indices_;
};

/// Fills whatever nothing has covered with the sky's gradient.
class SkyPass {
public:
    SkyPass();
    void Draw(const PassContext& context);

private:
    Gl::Program program_;
    Gl::Handle noVertices_{Gl::Kind::VertexArray};
};

}  // namespace Engine
