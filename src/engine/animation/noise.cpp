/*
 * Maps the library's signed noise into [0, 1], clamping any overshoot.
 */
#include "engine/animation/noise.h"

#include <glm/gtc/noise.hpp>

#include "engine/base/math.h"

namespace Engine {

float PerlinNoise(float x, float y) {
    return Clamp01(0.5f + 0.5f * glm::perlin(Vector2(x, y)));
}

}  // namespace Engine
