#pragma once

#include "engine/render/mesh.h"
#include "framework/namespace.h"

namespace Torvex::MeshUtil {

/// A flat ring sector in the x-z plane, from `angleDegree` down to the +x axis.
Ptr<Mesh> GenerateCircle(float innerRadius, float radius, float angleDegree, int segments);

}  // namespace Torvex::MeshUtil
