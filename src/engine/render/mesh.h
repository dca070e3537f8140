#pragma once

#include <memory>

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

    /// For the renderer: feeds position, normal, colour and uv to attributes 0 to 3 of the bound vertex array, which
    /// has them enabled for each vertex.
    void BindVertices();
    /// For the renderer: draws what `BindVertices` has bound.
    void DrawBound(int instanceCount) const;

private:
    struct Buffers;

    Geometry geometry_;
    Bounds bounds_;
    int serial_;
    std::unique_ptr<Buffers> buffers_;
};

}  // namespace Engine
