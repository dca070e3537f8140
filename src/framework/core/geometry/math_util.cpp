#include "framework/core/geometry/math_util.h"

#include <cmath>
#include <numbers>

#include "engine/base/random.h"
#include "engine/io/crypto.h"
#include "engine/io/encoding.h"

namespace Torvex {
namespace {

double ToRadians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

Vector3 Towards(Vector3 from, Vector3 to, float distance) {
    return from + Normalized(to - from) * distance;
}

Vector3 PartWay(Vector3 from, Vector3 to, float fraction) {
    return Towards(from, to, glm::distance(from, to) * fraction);
}

}  // namespace

Vector3 GeometryUtil::GetIntersectWithLineAndPlane(Vector3 point, Vector3 direct, Vector3 planeNormal,
                                                   Vector3 planePoint) {
    const Vector3 direction = Normalized(direct);
    return point + direction * (glm::dot(planePoint - point, planeNormal) / glm::dot(direction, planeNormal));
}

std::vector<Vector3> GeometryUtil::GetBezierPath(Vector3 pos0, Vector3 pos1, Vector3 pos3, int count) {
    std::vector<Vector3> path;
    float t = 0;
    for (int i = 0; i < count; ++i) {
        path.push_back((1 - t) * (1 - t) * pos0 + 2 * t * (1 - t) * pos1 + t * t * pos3);
        t += 1 / static_cast<float>(count);
    }
    path.push_back(pos3);
    return path;
}

bool MathUtil::PercentProbability(int percent) {
    return static_cast<float>(Random::Shared().Range(0, 1000)) * 0.001f < static_cast<float>(percent) * 0.01f;
}

std::vector<Vector3> MathUtil::DrawArc(Vector3 center, float startAngle, float sweepAngle, float radius,
                                       float interval) {
    if (!(interval > 0)) throw std::invalid_argument("An arc needs a positive interval");

    const double start = ToRadians(startAngle);
    const double end = start + ToRadians(sweepAngle);
    std::vector<Vector3> points;
    for (double angle = start; angle <= end; angle += ToRadians(interval)) {
        const double turned = angle - std::numbers::pi / 2;
        points.emplace_back(center.x + radius * std::cos(turned), center.y, center.z + radius * std::sin(turned));
    }
    return points;
}

std::vector<Vector3> MathUtil::DrawCircle(Vector3 center, float radius, float interval) {
    return DrawArc(center, 0, 360, radius, interval);
}

Vector3 MathUtil::GetRandomPosBetween2Pos(Vector3 post1, Vector3 post2, float height) {
    return Towards(post1, post2, Random::Shared().Range(0.0f, glm::distance(post1, post2))) + Vector3(0, height, 0);
}

Vector3 MathUtil::GetPos4Parabolic(Vector3 post1, Vector3 post2, float height, float process) {
    return PartWay(post1, post2, process) + Vector3(0, height, 0);
}

Vector3 MathUtil::GetPos4ParabolicHorizontal(Vector3 post1, Vector3 post2, float width, float process, bool isRight) {
    return PartWay(post1, post2, process) + Vector3(isRight ? -width : width, 0, 0);
}

std::string MathUtil::NewUuid() {
    std::string bytes = Crypto::RandomBytes(16);
    // The version and variant bits of a random UUID.
    bytes[6] = static_cast<char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<char>((bytes[8] & 0x3F) | 0x80);
    return bytes;
}

std::string MathUtil::GetGUID() {
    return HexEncode(NewUuid());
}

}  // namespace Torvex
