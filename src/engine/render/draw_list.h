#pragma once

#include <array>
#include <vector>

#include "engine/render/frustum.h"
#include "engine/render/material.h"

namespace Engine {

class Mesh;
class Texture;

/// Where a camera stands and what it sees.
struct Viewpoint {
    Matrix4 viewProjection;
    Frustum frustum;
    Vector3 position;
    Vector3 right;
    Vector3 up;
    Vector3 forward;

    float DepthOf(Vector3 point) const { return glm::dot(point - position, forward); }
};

struct QuadCorner {
    Vector3 position;
    Vector2 uv;
    Color color;

    bool operator==(const QuadCorner&) const = default;
};

/// What one camera draws in one frame. Renderers add to it; it lasts no longer than the frame.
class DrawList {
public:
    struct MeshItem {
        Mesh* mesh;
        Matrix4 placement;
        Look look;
        float depth;
        bool isMirrored;
    };

    /// Unlit, blended quads that are sorted as one.
    struct QuadGroup {
        Texture* texture;
        int order;
        float depth;
        size_t firstCorner;
        size_t cornerCount;
    };

    /// Empties the list, but keeps its memory.
    void Begin(const Viewpoint& viewpoint);
    const Viewpoint& View() const { return view_; }

    /// Leaves out a mesh that cannot be seen.
    void AddMesh(Mesh& mesh, const Matrix4& placement, const Look& look);
    /// With the mesh's bounds in the world, and whether the placement turns it inside out, as worked out from the
    /// placement.
    void AddMesh(Mesh& mesh, const Matrix4& placement, const Bounds& bounds, bool isMirrored, const Look& look);
    static bool IsMirroring(const Matrix4& placement) { return glm::determinant(glm::mat3(placement)) < 0; }

    /// Quads are drawn after meshes, by `order` and then from far to near. Their colours are multiplied by the look's.
    void BeginQuads(Texture& texture, Vector3 center, const Look& look, int order = 0);
    /// The corners run round the quad, either way.
    void AddQuad(const std::array<QuadCorner, 4>& corners);
    /// `right` and `up` reach from the centre to the edges.
    void AddRectangle(Vector3 center, Vector3 right, Vector3 up, const Rect& uv, const Color& color);

    /// Puts everything in the order that takes the fewest draw calls and still blends properly.
    void Sort();
    bool IsEmpty() const { return opaque.empty() && transparent.empty() && quadCorners.empty(); }

    std::vector<MeshItem> opaque;
    std::vector<MeshItem> transparent;
    std::vector<QuadGroup> quadGroups;
    /// Their colours are premultiplied.
    std::vector<QuadCorner> quadCorners;

private:
    Viewpoint view_;
    Look quadLook_;
    /// Where the sort puts the items in order.
    std::vector<MeshItem> spare_;
};

/// Whether the look needs the dearer of the two mesh shaders.
bool NeedsPerPixelEffects(const Look& look);

}  // namespace Engine
