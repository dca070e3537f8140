#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/scene/layers.h"
#include "game/role/damage/damagable.h"

namespace Game {

struct ExplosionTarget {
    Ref<IDamagable> damagable;
    /// From the centre of the explosion.
    Vector3 offset;
};

namespace IExplosiveEx {

/// One target for each agent in the sphere, other than `selfRoot`: the first of its colliders stands for it.
std::vector<ExplosionTarget> GetIdamagables(Vector3 position, float damageRange, LayerMask layerMask,
                                            Ref<IAgent> selfRoot = nullptr);

}  // namespace IExplosiveEx
}  // namespace Game
