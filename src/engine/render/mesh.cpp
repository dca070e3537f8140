/*
 * Checks a geometry, then turns it into flat-shaded vertex and index buffers for OpenGL. The
 * constructor needs no OpenGL: the buffers are made at the first `BindVertices`, and kept.
 * `DrawBound` relies on them, so `BindVertices` must have run before it.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/reflection.h"
#include "engine/render/gl_internal.h"

namespace Engine {
namespace {

// Uploaded byte for byte. The attribute sizes and types in `BindVertices` have to follow any
// change here.
struct Vertex {
    Vector3 position;
    Vector3 normal;
    Color color;
    Vector2 uv;
};

int meshesMade = 0;

void Validate(const Geometry& geometry) {
    const size_t count = geometry.vertices.size();
    // The sign is tested first, as a negative index would turn into a huge one when cast.
    const auto isVertex = [&](int index) { return index >= 0 && static_cast<size_t>(index) < count; };
    if (geometry.triangles.size() % 3 != 0 || !std::ranges::all_of(geometry.triangles, isVertex)) {
        throw std::invalid_argument("A mesh needs three of its own vertices for each triangle");
    }
    const auto fits = [&](size_t size) { return size == 0 || size == count; };
    if (!fits(geometry.uv.size()) || !fits(geometry.colors.size())) {
        throw std::invalid_argument("A mesh needs a texture coordinate and a colour for every vertex, or for none");
    }
}

Bounds Enclose(const std::vector<Vector3>& points) {
    // Starts from the first point, not from zero, so that a mesh far from the origin does not get
    // a box reaching back to it. No points give an empty box at the origin.
    Vector3 low = points.empty() ? Vector3() : points.front();
    Vector3 high = low;
    for (const Vector3& point : points) {
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    return Bounds::FromMinMax(low, high);
}

}  // namespace

/// A vertex is repeated for each way that its triangles face, which is what makes the shading flat. A triangle whose
/// corners lie on one line covers no pixel, however it is placed, and is left out.
struct Mesh::Buffers {
    Gl::Handle vertexBuffer{Gl::Kind::Buffer};
    Gl::Handle indexBuffer{Gl::Kind::Buffer};
    int indexCount = 0;

    explicit Buffers(const Geometry& geometry) {
        constexpr float kSameDirection = 0.9999f;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        // For each source vertex, the index of its newest copy, or -1 before the first. A cube of
        // 8 corners, with the two triangles of each face listed together, ends up with 24
        // vertices: one for each corner of each face.
        std::vector<int> latestCopy(geometry.vertices.size(), -1);
        for (size_t first = 0; first < geometry.triangles.size(); first += 3) {
            const auto corners = std::span(geometry.triangles).subspan(first, 3);
            const Vector3 origin = geometry.vertices[corners[0]];
            const Vector3 cross =
                glm::cross(geometry.vertices[corners[1]] - origin, geometry.vertices[corners[2]] - origin);
            // A zero cross product has no direction, and normalizing it would divide by zero.
            if (cross == Vector3()) continue;
            const Vector3 normal = glm::normalize(cross);
            for (const int corner : corners) {
                int& copy = latestCopy[corner];
                // The product of two unit normals is the cosine of their angle, so facings within
                // about 0.8 degrees share a copy. The normal of the first triangle is then used
                // for both.
                if (copy < 0 || glm::dot(vertices[copy].normal, normal) < kSameDirection) {
                    copy = static_cast<int>(vertices.size());
                    vertices.push_back({geometry.vertices[corner], normal,
                                        geometry.colors.empty() ? kWhite : geometry.colors[corner],
                                        geometry.uv.empty() ? Vector2(0.5f) : geometry.uv[corner]});
                }
                indices.push_back(copy);
            }
        }
        Gl::Upload<Vertex>(GL_ARRAY_BUFFER, vertexBuffer, vertices, GL_STATIC_DRAW);
        Gl::Upload<int>(GL_ELEMENT_ARRAY_BUFFER, indexBuffer, indices, GL_STATIC_DRAW);
        indexCount = static_cast<int>(indices.size());
    }
};

TORVEX_TYPE(Mesh, Object);

// `bounds_` reads `geometry_`, so it must stay declared after it. Bounds take in every vertex,
// even one that no triangle uses. The first serial is 1, and a geometry that `Validate` rejects
// uses one up too.
Mesh::Mesh(Geometry geometry)
    : geometry_(std::move(geometry)), bounds_(Enclose(geometry_.vertices)), serial_(++meshesMade) {
    Validate(geometry_);
}

// Defined here because `Buffers` is incomplete in the header, where `unique_ptr` could not delete
// it.
Mesh::~Mesh() = default;

void Mesh::BindVertices() {
    if (!buffers_) buffers_ = std::make_unique<Buffers>(geometry_);
    glBindBuffer(GL_ARRAY_BUFFER, buffers_->vertexBuffer);
    // The bound vertex array records this binding along with the attributes, so the right one must
    // be bound before the call.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_->indexBuffer);
    Gl::PointFloatAttribute(0, 3, sizeof(Vertex), offsetof(Vertex, position));
    Gl::PointFloatAttribute(1, 3, sizeof(Vertex), offsetof(Vertex, normal));
    Gl::PointFloatAttribute(2, 4, sizeof(Vertex), offsetof(Vertex, color));
    Gl::PointFloatAttribute(3, 2, sizeof(Vertex), offsetof(Vertex, uv));
}

void Mesh::DrawBound(int instanceCount) const {
    // No indices are left when every triangle was degenerate or there were none.
    if (buffers_->indexCount > 0) Gl::DrawElements(0, buffers_->indexCount, instanceCount);
}

}  // namespace Engine
