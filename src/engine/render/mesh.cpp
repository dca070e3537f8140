#include "engine/render/mesh.h"

#include <algorithm>
#include <optional>
#include <span>
#include <stdexcept>

#include "engine/core/reflection.h"
#include "engine/render/gl_internal.h"

namespace Engine {
namespace {

struct Vertex {
    Vector3 position;
    Vector3 normal;
    Color color;
    Vector2 uv;
};

int meshesMade = 0;

/// A mesh whose triangles lie in more planes than this is one side.
constexpr size_t kMostSides = 8;
constexpr float kSameDirection = 0.9999f;
/// A side is taken for seen unless the eye is clearly behind its plane: by this share of its distance, so that a side
/// seen nearly edge on, whose facing the rasteriser may judge either way, is always drawn.
constexpr float kSideMargin = 1e-3f;

/// The outward normal of a triangle, or nothing when its corners lie on one line.
std::optional<Vector3> NormalOf(const Geometry& geometry, std::span<const int> corners) {
    const Vector3 origin = geometry.vertices[corners[0]];
    const Vector3 cross = glm::cross(geometry.vertices[corners[1]] - origin, geometry.vertices[corners[2]] - origin);
    if (cross == Vector3()) return std::nullopt;
    return glm::normalize(cross);
}

void Validate(const Geometry& geometry) {
    const size_t count = geometry.vertices.size();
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
    /// The triangles of some sides only, in their order in the mesh.
    struct Part {
        Sides sides;
        Gl::Handle indexBuffer{Gl::Kind::Buffer};
        int indexCount = 0;
    };

    Gl::Handle vertexBuffer{Gl::Kind::Buffer};
    Gl::Handle indexBuffer{Gl::Kind::Buffer};
    int indexCount = 0;
    /// The side of each triangle drawn, by bit.
    std::vector<Sides> triangleSides;
    std::vector<int> indices;
    std::vector<std::unique_ptr<Part>> parts;

    Buffers(const Geometry& geometry, std::span<const SidePlane> sides) {
        std::vector<Vertex> vertices;
        std::vector<int> latestCopy(geometry.vertices.size(), -1);
        for (size_t first = 0; first < geometry.triangles.size(); first += 3) {
            const auto corners = std::span(geometry.triangles).subspan(first, 3);
            const std::optional<Vector3> found = NormalOf(geometry, corners);
            if (!found) continue;
            const Vector3& normal = *found;
            if (!sides.empty()) triangleSides.push_back(static_cast<Sides>(1u << SideOf(sides, normal)));
            for (const int corner : corners) {
                int& copy = latestCopy[corner];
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
        if (sides.empty()) indices = {};
    }

    static size_t SideOf(std::span<const SidePlane> sides, Vector3 normal) {
        const auto side = std::ranges::find_if(
            sides, [&](const SidePlane& plane) { return glm::dot(plane.normal, normal) >= kSameDirection; });
        return static_cast<size_t>(side - sides.begin());
    }

    /// Binds the element buffer of those sides' triangles, and says how many indices it holds.
    int BindPart(Sides shown) {
        if (shown == kAllSides || triangleSides.empty()) {
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
            return indexCount;
        }
        auto part = std::ranges::find_if(parts, [&](const auto& known) { return known->sides == shown; });
        if (part == parts.end()) {
            std::vector<int> partIndices;
            for (size_t triangle = 0; triangle < triangleSides.size(); ++triangle) {
                if (!(triangleSides[triangle] & shown)) continue;
                partIndices.insert(partIndices.end(), indices.begin() + static_cast<std::ptrdiff_t>(triangle * 3),
                                   indices.begin() + static_cast<std::ptrdiff_t>(triangle * 3 + 3));
            }
            parts.push_back(std::make_unique<Part>());
            part = parts.end() - 1;
            (*part)->sides = shown;
            (*part)->indexCount = static_cast<int>(partIndices.size());
            Gl::Upload<int>(GL_ELEMENT_ARRAY_BUFFER, (*part)->indexBuffer, partIndices, GL_STATIC_DRAW);
        } else {
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, (*part)->indexBuffer);
        }
        return (*part)->indexCount;
    }
};

TORVEX_TYPE(Mesh, Object);

Mesh::Mesh(Geometry geometry)
    : geometry_(std::move(geometry)), bounds_(Enclose(geometry_.vertices)), serial_(++meshesMade) {
    Validate(geometry_);
    FindSides();
}

/// Triangles that face one way share a side only when they lie in one plane: a mesh with two parallel faces that
/// point the same way is one side.
void Mesh::FindSides() {
    const float tolerance = 1e-4f * (glm::length(bounds_.extents) + 1);
    for (size_t first = 0; first < geometry_.triangles.size(); first += 3) {
        const auto corners = std::span(geometry_.triangles).subspan(first, 3);
        const std::optional<Vector3> normal = NormalOf(geometry_, corners);
        if (!normal) continue;
        // A triangle too small for its way to be told is in no side.
        if (!(std::abs(glm::dot(*normal, *normal) - 1) < 0.01f)) return sides_.clear();
        const float offset = glm::dot(*normal, geometry_.vertices[corners[0]]);
        const size_t side = Buffers::SideOf(sides_, *normal);
        if (side == sides_.size()) {
            if (sides_.size() == kMostSides) return sides_.clear();
            sides_.push_back({*normal, offset});
        }
        for (const int corner : corners) {
            if (std::abs(glm::dot(sides_[side].normal, geometry_.vertices[corner]) - sides_[side].offset) > tolerance) {
                return sides_.clear();
            }
        }
    }
}

Mesh::Sides Mesh::SidesSeenFrom(const Vector4& eye) const {
    if (sides_.empty()) return kAllSides;
    const float margin = kSideMargin * (glm::length(Vector3(eye)) + std::abs(eye.w) * glm::length(bounds_.extents));
    Sides seen = 0;
    for (size_t i = 0; i < sides_.size(); ++i) {
        // Anything that is not a number leaves the side in.
        if (!(glm::dot(sides_[i].normal, Vector3(eye)) - sides_[i].offset * eye.w < -margin)) {
            seen |= static_cast<Sides>(1u << i);
        }
    }
    return seen;
}

Mesh::~Mesh() = default;

void Mesh::BindVertices(Sides sides) {
    if (!buffers_) buffers_ = std::make_unique<Buffers>(geometry_, sides_);
    glBindBuffer(GL_ARRAY_BUFFER, buffers_->vertexBuffer);
    boundIndexCount_ = buffers_->BindPart(sides);
    Gl::PointFloatAttribute(0, 3, sizeof(Vertex), offsetof(Vertex, position));
    Gl::PointFloatAttribute(1, 3, sizeof(Vertex), offsetof(Vertex, normal));
    Gl::PointFloatAttribute(2, 4, sizeof(Vertex), offsetof(Vertex, color));
    Gl::PointFloatAttribute(3, 2, sizeof(Vertex), offsetof(Vertex, uv));
}

void Mesh::DrawBound(int instanceCount) const {
    if (boundIndexCount_ > 0) Gl::DrawElements(0, boundIndexCount_, instanceCount);
}

}  // namespace Engine
