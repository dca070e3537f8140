#pragma once

#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "framework/core/pools/prefab_poolable.h"
#include "game/battle/battle_listeners.h"
#include "game/namespace.h"

namespace Engine {
class FadeGroup;
template <class T>
class ValueTween;
}  // namespace Engine

namespace Torvex {
class TimeTask;
}

namespace Game {
class IDamageMaker;
}

namespace Game::UI {

/// The arrows' pool keys, each the name of its template.
TORVEX_ENUM(HurtIndicator, RoleHurtIndicator = 0);

/// An arrow on a ring around the middle of the screen that points at whatever hit the role.
class RoleHurtIndicator final : public PrefabPoolable<RoleHurtIndicator> {
public:
    /// Lives `delay` seconds.
    static Ref<RoleHurtIndicator> Allocate(float delay);
    void Init(Ref<SceneObject> parent, float ringRadius, Ref<IDamageMaker> maker);

    void OnRecycled() override;
    void OnRemoved() override;
    void OnClear() override;

    float delay = 2;
    Ref<IDamageMaker> damageMaker;
    float radius = 194;
    /// The last direction, in the camera's space.
    Vector3 dir{0};

private:
    void OnFrame() override;
    void Forget();

    Ptr<TimeTask> timeTask;
};

/// Flashes the screen when a hit reaches the role's health, and points at its source.
class RoleHurtEffect final : public Component, public IRoleAddStateListener {
public:
    void OnRoleAddState(RoleState state, const Args& args) override;
    /// The first argument is the hit's DamageInfo. Damage over time shows nothing.
    void PlayerHurtHint(const Args& args);
    /// Clears the flash and takes every arrow back.
    void ResetRoleHurtEffectShow();

    /// Over the whole screen; it shows at full strength and fades.
    Ref<FadeGroup> hurtImage;
    /// The template's colour of the hurt image.
    Color hurtRoleDefColor = kWhite;
    /// The middle of the screen, where the arrows turn.
    Ref<SceneObject> indicatorParent;
    /// Seconds an arrow lives, and the radius of its ring.
    float timer = 2;
    float radius = 194;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Ptr<ValueTween<float>> hurtTweener;
};

}  // namespace Game::UI
