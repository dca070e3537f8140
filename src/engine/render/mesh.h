#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/deep_copy.h"
#include "engine/core/object.h"
#include "engine/render/geometry.h"

namespace Engine {

/// A geometry that can be drawn, flat-shaded. It never changes, and renderers that share one are drawn in one call.
class Mesh : public Object, public SharedByCopies {
public:
    /// Throws std::invalid_argument when the indices, texture coordinates or colours do not match the vertices.
    explicit Mesh(Geometry geometry);
    ~Mesh() override;

    const Geometry& GetGeometry() const { return geometry_; }
    const Bounds& LocalBounds() const { return bounds_; }
    /// Rises with each mesh made, and so gives meshes an order that is the same in every run.
    int Serial() const { return serial_; }

    /// The flat sides of a mesh whose triangles lie in a few planes, such as a box, by bit. Any other mesh is taken
    /// whole, as all sides.
    using Sides = std::uint8_t;
    static constexpr Sides kAllSides = 0xFF;
    /// Whether its triangles lie in a few planes.
    bool HasSides() const { return !sides_.empty(); }
    /// The sides of which the front can be seen from `eye`, in the mesh's own space: a point, or a direction towards
    /// the viewer when w is 0. A side seen edge on counts as seen.
    Sides SidesSeenFrom(const Vector4& eye) const;

    /// For the renderer: feeds position, normal, colour and uv to attributes 0 to 3 of the bound vertex array, which
    /// has them enabled for each vertex, and the triangles of the given sides, in their order in the mesh.
    void BindVertices(Sides sides = kAllSides);
    /// For the renderer: draws what `BindVertices` has bound.
    void DrawBound(int instanceCount) const;

private:
    struct Buffers;
    /// The plane of a side, facing out: the points on it are those whose dot product with `normal` is `offset`.
    struct SidePlane {
        Vector3 normal;
        float offset;
    };

    void FindSides();

    Geometry geometry_;
    Bounds bounds_;
    int serial_;
    std::vector<SidePlane> sides_;
    std::unique_ptr<Buffers> buffers_;
    int boundIndexCount_ = 0;
};

}  // namespace Engine
