#pragma once

#include "engine/scene/component.h"
#include "game/namespace.h"
#include "game/role/damage/damagable.h"

namespace Engine {
class RigidBody;
}

namespace Game::Devtools {

/// A target for test scenes that weapons can hit and that only gets pushed: a hit adds its force along its direction to
/// the object's physics body, at once. It has no health, and explosions leave it alone.
class FireTest final : public Component, public IDamagable {
public:
    Ref<IAgent> agent() const override { return nullptr; }
    Ref<IBuffer> buffer() const override { return nullptr; }
    const IDamageReduction* damageReduction() const override { return nullptr; }
    Ref<SceneObject> Trans() const override { return const_cast<SceneObject*>(&Owner()); }
    /// Whether hits are taken; nothing here changes it.
    bool canHurt() const override { return canHurt_; }
    void SetCanHurt(bool value) { canHurt_ = value; }

    void OnHurt(Ptr<DamageInfo> damageInfo) override;
    void OnExplosionHurt(Ptr<DamageInfo> damageInfo) override {}

    /// Of the same object; it may have none.
    Ref<RigidBody> rigidbody;

private:
    void OnCreated() override;

    bool canHurt_ = true;
};

}  // namespace Game::Devtools
