#include "framework/core/geometry/mesh_util.h"

#include <cmath>
#include <stdexcept>

namespace Torvex {

Ptr<Mesh> MeshUtil::GenerateCircle(float innerRadius, float radius, float angleDegree, int segments) {
    if (segments < 0) throw std::invalid_argument("A ring cannot have a negative number of segments");

    Geometry ring;
    float angle = angleDegree * kDegToRad;
    const float step = angle / static_cast<float>(std::max(segments, 1));
    for (int k = 0; k <= segments; ++k, angle -= step) {
        const Vector3 direction(std::cos(angle), 0, std::sin(angle));
        for (const Vector3& vertex : {direction * radius, direction * innerRadius}) {
            ring.vertices.push_back(vertex);
            ring.uv.push_back(Vector2(vertex.x, vertex.z) / radius * 0.5f + 0.5f);
        }
    }
    for (int outer = 0; outer < 2 * segments; outer += 2) {
        ring.triangles.insert(ring.triangles.end(), {outer, outer + 3, outer + 1, outer + 2, outer + 3, outer});
    }
    return New<Mesh>(std::move(ring));
}

}  // namespace Torvex
