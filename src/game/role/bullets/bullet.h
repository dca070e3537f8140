#pragma once

#include <string>

#include "engine/base/math.h"
#include "game/role/damage/damagable.h"

namespace Game {

class Weapon4Battle;

/// A pooled projectile.
class Bullet {
public:
    // PENDING(Bullet)
    static void Allocate(const std::string& bulletName, Vector3 pos, Quaternion rotation, Vector3 fireDir,
                         Ref<Weapon4Battle> weapon, Ref<IAdsorbable> adsorbable) {}
};

}  // namespace Game
