#pragma once

namespace Engine {

/// Smooth noise in [0, 1], with features about one unit apart. The same point always gives the same value.
float PerlinNoise(float x, float y);

}  // namespace Engine
