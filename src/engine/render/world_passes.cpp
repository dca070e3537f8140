#include <fmt/core.h>

#include "engine/core/clock.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "engine/render/world_passes_internal.h"

namespace Engine {
namespace {

constexpr GLuint kFirstInstanceAttribute = 4;
/// An instance's placement rows, colour, glow and effects.
constexpr GLuint kInstanceAttributeCount = 6;
/// Shader time wraps here, before a float would lose the precision for smooth scrolling.
constexpr double kTimeWrap = 3600;

// Faces are flat, so all lighting is done for each vertex and a pixel costs next to nothing. Colours leave the shaders
// premultiplied, and an additive surface is one that covers nothing.
constexpr std::string_view kMeshVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in mat3x4 aPlacementRows;
layout(location = 7) in vec4 aTint;
layout(location = 8) in vec4 aGlowAndEmission;
layout(location = 9) in vec4 aEffects;
uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform vec4 uFogPlane;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
out vec4 vColor;
out float vFog;
#ifdef PER_PIXEL
out vec3 vLocal;
out vec2 vFromMiddle;
flat out vec4 vEffects;
#endif

void main() {
    vec3 world = vec4(aPosition, 1.0) * aPlacementRows;
    mat3 axes = transpose(mat3(aPlacementRows));
    // The cofactors turn a normal as the inverse would, and also exist when a scale is zero.
    mat3 cofactors = mat3(cross(axes[1], axes[2]), cross(axes[2], axes[0]), cross(axes[0], axes[1]));
    vec3 normal = normalize(cofactors * aNormal) * (dot(cofactors[0], axes[0]) < 0.0 ? -1.0 : 1.0);

    // The ambient light comes mostly from above and a little from one side, so that faces in the shade still differ.
    vec3 light = uAmbient * (1.0 + dot(normal, vec3(0.12, 0.25, -0.05))) + uSunColor * max(dot(normal, uToSun), 0.0);
    float shading = aEffects.w;
    float emission = aGlowAndEmission.w;
    light = mix(light, vec3(1.0), shading == LIT || shading == STRIPES ? min(emission, 1.0) : 1.0);

    vec4 surface = aColor * aTint;
    vec3 color = surface.rgb * (light + max(emission - 1.0, 0.0)) + aGlowAndEmission.rgb;
    float edge = 1.0 - abs(dot(normal, normalize(uEye - world)));
    color = mix(min(color, 1.0), vec3(1.0), min(aEffects.y * (0.8 + edge), 1.0));

    vColor = vec4(color, shading == ADDITIVE ? 0.0 : 1.0) * surface.a;
    vFog = dot(uFogPlane, vec4(world, 1.0));
    gl_Position = uViewProjection * vec4(world, 1.0);
#ifdef PER_PIXEL
    vLocal = aPosition * vec3(length(axes[0]), length(axes[1]), length(axes[2]));
    vFromMiddle = aUv * 2.0 - 1.0;
    vEffects = aEffects;
#endif
})";

constexpr std::string_view kMeshFragmentShader = R"(
uniform vec3 uFogColor;
in vec4 vColor;
in float vFog;
out vec4 oColor;
#ifdef PER_PIXEL
uniform float uTime;
in vec3 vLocal;
in vec2 vFromMiddle;
flat in vec4 vEffects;

vec4 WithEffects(vec4 color) {
    float shading = vEffects.w;
    float radius2 = dot(vFromMiddle, vFromMiddle);
    if (shading == SHADOW) color *= 1.0 - smoothstep(0.15, 1.0, radius2);
    if (shading == WARNING) color *= clamp(0.35 + 0.65 * radius2 * radius2 - vEffects.z, 0.0, 1.0);
    if (shading == STRIPES) color.rgb *= 0.7 + 0.3 * step(0.5, fract(vLocal.z + 0.13 - uTime * vEffects.z));

    // The surface crumbles in small cubes, each of which glows just before it goes.
    vec3 cell = fract(floor(vLocal * 12.0 + 0.37) * vec3(0.1031, 0.1137, 0.0973));
    cell += dot(cell, cell.yzx + 19.19);
    float lifeLeft = fract((cell.x + cell.y) * cell.z) - vEffects.x;
    if (lifeLeft < 0.0) discard;
    return lifeLeft < min(vEffects.x, 0.08) ? vec4(1.0, 0.6, 0.25, 1.0) * color.a : color;
}
#else
#define WithEffects(color) color
#endif

void main() {
    vec4 color = WithEffects(vColor);
    oColor = vec4(mix(color.rgb, uFogColor * color.a, clamp(vFog, 0.0, 1.0)), color.a);
})";

constexpr std::string_view kQuadVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec4 uFogPlane;
out vec2 vUv;
out vec4 vColor;

void main() {
    vUv = aUv;
    vColor = aColor * (1.0 - clamp(dot(uFogPlane, vec4(aPosition, 1.0)), 0.0, 1.0));
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
})";

constexpr std::string_view kQuadFragmentShader = R"(
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 oColor;

void main() {
    oColor = texture(uTexture, vUv) * vColor;
})";

constexpr std::string_view kSkyVertexShader = R"(
uniform mat4 uClipToWorld;
out vec3 vDirection;

void main() {
    vec2 corner = vec2(gl_VertexID & 1, gl_VertexID >> 1) * 4.0 - 1.0;
    vec4 near = uClipToWorld * vec4(corner, -1.0, 1.0);
    vec4 farther = uClipToWorld * vec4(corner, 0.9, 1.0);
    vDirection = farther.xyz / farther.w - near.xyz / near.w;
    gl_Position = vec4(corner, 1.0, 1.0);
})";

constexpr std::string_view kSkyFragmentShader = R"(
uniform vec3 uHorizon;
uniform vec3 uZenith;
in vec3 vDirection;
out vec4 oColor;

void main() {
    float low = 1.0 - max(normalize(vDirection).y, 0.0);
    oColor = vec4(mix(uZenith, uHorizon, low * low * low * low), 1.0);
})";

std::string ShadingDefines() {
    const auto number = [](Shading shading) { return static_cast<int>(shading); };
    return fmt::format(
        "#define LIT {}.0\n#define ADDITIVE {}.0\n#define STRIPES {}.0\n#define SHADOW {}.0\n"
        "#define WARNING {}.0\n",
        number(Shading::Lit), number(Shading::Additive), number(Shading::Stripes), number(Shading::Shadow),
        number(Shading::Warning));
}

Vector3 Rgb(const Color& color) {
    return {color.r, color.g, color.b};
}

/// Its product with a point is 0 where the fog starts and 1 where it hides everything.
Vector4 FogPlane(const PassContext& context) {
    const Atmosphere& atmosphere = context.atmosphere;
    if (!atmosphere.fog) return {};
    const Vector3 forward = context.view.forward;
    const float thickness = std::max(atmosphere.fogEnd - atmosphere.fogStart, 0.01f);
    return Vector4(forward, -glm::dot(forward, context.view.position) - atmosphere.fogStart) / thickness;
}

/// Marks on the ground are made by the game, which does not care which way their triangles face.
bool IsGroundMark(const Look& look) {
    return look.shading == Shading::Shadow || look.shading == Shading::Warning;
}

bool ShareDrawCall(const DrawList::MeshItem& a, const DrawList::MeshItem& b) {
    return a.mesh == b.mesh && a.isMirrored == b.isMirrored && IsGroundMark(a.look) == IsGroundMark(b.look) &&
           NeedsPerPixelEffects(a.look) == NeedsPerPixelEffects(b.look);
}

void Switch(GLenum capability, bool isOn) {
    isOn ? glEnable(capability) : glDisable(capability);
}

}  // namespace

MeshPass::MeshPass()
    : plain_(kMeshVertexShader, kMeshFragmentShader, ShadingDefines()),
      perPixel_(kMeshVertexShader, kMeshFragmentShader, ShadingDefines() + "#define PER_PIXEL") {
    // The vertex array keeps which attributes it reads and how often; each run only points them at its data.
    glBindVertexArray(vertexArray_);
    for (GLuint i = 0; i < kFirstInstanceAttribute + kInstanceAttributeCount; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribDivisor(i, i < kFirstInstanceAttribute ? 0 : 1);
    }
}

void MeshPass::Draw(std::span<const DrawList::MeshItem> items, const PassContext& context) {
    if (items.empty()) return;
    glBindVertexArray(vertexArray_);
    UploadInstances(items);
    glPolygonOffset(-1, -4);

    const Uniforms uniforms{.viewProjection = context.view.viewProjection,
                            .eye = context.view.position,
                            .fogPlane = FogPlane(context),
                            .fogColor = Rgb(context.atmosphere.fogColor),
                            .ambient = Rgb(context.atmosphere.ambient),
                            .toSun = -context.sun.direction,
                            .sunColor = Rgb(context.sun.color) * context.sun.intensity,
                            .time = static_cast<float>(std::fmod(Clock::Time(), kTimeWrap))};
    const Gl::Program* inUse = nullptr;
    RunState state;
    for (size_t first = 0, end = 0; first < items.size(); first = end) {
        while (end < items.size() && ShareDrawCall(items[first], items[end])) {
            ++end;
        }
        const bool perPixel = NeedsPerPixelEffects(items[first].look);
        const Gl::Program& program = perPixel ? perPixel_ : plain_;
        if (std::exchange(inUse, &program) != &program) {
            Use(program, perPixel ? perPixelUniforms_ : plainUniforms_, uniforms);
        }
        DrawRun(items[first], first, end - first, state);
    }
    glDisable(GL_CULL_FACE);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void MeshPass::Use(const Gl::Program& program, std::optional<Uniforms>& set, const Uniforms& uniforms) {
    program.Use();
    if (set == uniforms) return;
    program.Set("uViewProjection", uniforms.viewProjection);
    program.Set("uEye", uniforms.eye);
    program.Set("uFogPlane", uniforms.fogPlane);
    program.Set("uFogColor", uniforms.fogColor);
    program.Set("uAmbient", uniforms.ambient);
    program.Set("uToSun", uniforms.toSun);
    program.Set("uSunColor", uniforms.sunColor);
    program.Set("uTime", uniforms.time);
    set = uniforms;
}

void MeshPass::UploadInstances(std::span<const DrawList::MeshItem> items) {
    instances_.clear();
    for (const DrawList::MeshItem& item : items) {
        const Matrix4 rows = glm::transpose(item.placement);
        const Look& look = item.look;
        instances_.push_back({{rows[0], rows[1], rows[2]},
                              look.color,
                              {look.glow, look.emission},
                              {look.dissolve, look.flash, look.pattern, static_cast<float>(look.shading)}});
    }
    Gl::Upload<Instance>(GL_ARRAY_BUFFER, instanceBuffer_, instances_);
}

void MeshPass::DrawRun(const DrawList::MeshItem& item, size_t firstInstance, size_t count, RunState& state) {
    static_assert(sizeof(Instance) == kInstanceAttributeCount * sizeof(Vector4));
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    for (GLuint i = 0; i < kInstanceAttributeCount; ++i) {
        const size_t offset = firstInstance * sizeof(Instance) + i * sizeof(Vector4);
        Gl::PointFloatAttribute(kFirstInstanceAttribute + i, 4, sizeof(Instance), offset);
    }
    const bool isGroundMark = IsGroundMark(item.look);
    if (std::exchange(state.isGroundMark, isGroundMark) != isGroundMark) {
        Switch(GL_CULL_FACE, !isGroundMark);
        Switch(GL_POLYGON_OFFSET_FILL, isGroundMark);
    }
    if (std::exchange(state.isMirrored, item.isMirrored) != item.isMirrored) {
        glFrontFace(item.isMirrored ? GL_CCW : GL_CW);
    }
    if (std::exchange(state.mesh, item.mesh) != item.mesh) item.mesh->BindVertices();
    item.mesh->DrawBound(static_cast<int>(count));
}

QuadPass::QuadPass() : program_(kQuadVertexShader, kQuadFragmentShader) {
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer_);
    Gl::FloatAttribute(0, 3, sizeof(QuadCorner), offsetof(QuadCorner, position));
    Gl::FloatAttribute(1, 2, sizeof(QuadCorner), offsetof(QuadCorner, uv));
    Gl::FloatAttribute(2, 4, sizeof(QuadCorner), offsetof(QuadCorner, color));
}

void QuadPass::Draw(const DrawList& list, const PassContext& context) {
    if (list.quadCorners.empty()) return;
    indices_.clear();
    for (const DrawList::QuadGroup& group : list.quadGroups) {
        for (auto corner = static_cast<GLuint>(group.firstCorner); corner < group.firstCorner + group.cornerCount;
             corner += 4) {
            indices_.insert(indices_.end(), {corner, corner + 1, corner + 2, corner, corner + 2, corner + 3});
        }
    }
    glBindVertexArray(vertexArray_);
    Gl::Upload<QuadCorner>(GL_ARRAY_BUFFER, cornerBuffer_, list.quadCorners);
    Gl::Upload<GLuint>(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_, indices_);
    program_.Use();
    program_.Set("uViewProjection", context.view.viewProjection);
    program_.Set("uFogPlane", FogPlane(context));

    int firstIndex = 0;
    for (auto group = list.quadGroups.begin(); group != list.quadGroups.end();) {
        Texture& texture = *group->texture;
        int indexCount = 0;
        for (; group != list.quadGroups.end() && group->texture == &texture; ++group) {
            indexCount += static_cast<int>(group->cornerCount) / 4 * 6;
        }
        texture.Bind();
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_LOD, Graphics::Settings().textureMipLimit);
        Gl::DrawElements(firstIndex, indexCount);
        firstIndex += indexCount;
    }
}

SkyPass::SkyPass() : program_(kSkyVertexShader, kSkyFragmentShader) {}

void SkyPass::Draw(const PassContext& context) {
    // Things vanish into the fog, so the sky behind them has to be of the fog's colour.
    const Atmosphere& atmosphere = context.atmosphere;
    program_.Use();
    program_.Set("uClipToWorld", glm::inverse(context.view.viewProjection));
    program_.Set("uHorizon", Rgb(atmosphere.fog ? atmosphere.fogColor : atmosphere.horizon));
    program_.Set("uZenith", Rgb(atmosphere.zenith));
    glBindVertexArray(noVertices_);
    Gl::DrawArrays(0, 3);
}

}  // namespace Engine
