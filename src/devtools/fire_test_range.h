#pragma once

#include "engine/scene/component.h"
#include "game/namespace.h"
#include "game/role/damage/damagable.h"

namespace Game::Devtools {

/// The shooting range of the test targets. The left mouse button fires a hit from the main camera through the middle
/// of the screen at the first target on the way; E sets off an explosion where that line first meets anything, which
/// every target within `explosionRadius` takes as an explosion.
class FireTestRange final : public Component, public IDamageMaker {
public:
    float damage = 10;
    /// Of the hit and of the explosion.
    float force = 4;
    float explosionRadius = 3;

    Ref<SceneObject> location() const override { return const_cast<SceneObject*>(&Owner()); }
    const IDamageBoost* damageBoost() const override { return nullptr; }

private:
    void OnFrame() override;
    void Fire() const;
    void Explode() const;
};

}  // namespace Game::Devtools
