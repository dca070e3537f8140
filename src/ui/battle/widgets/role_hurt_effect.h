#pragma once

#include "engine/scene/component.h"
#include "game/battle/battle_listeners.h"
#include "game/namespace.h"

namespace Engine {
class FadeGroup;
template <class T>
class ValueTween;
}  // namespace Engine

namespace Game::UI {

/// Flashes the screen when a hit reaches the role's health.
class RoleHurtEffect final : public Component, public IRoleAddStateListener {
public:
    void OnRoleAddState(RoleState state, const Args& args) override;
    /// The first argument is the hit's DamageInfo. Damage over time shows nothing.
    void PlayerHurtHint(const Args& args);
    void ResetRoleHurtEffectShow();

    /// Over the whole screen; it shows at full strength and fades.
    Ref<FadeGroup> hurtImage;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Ptr<ValueTween<float>> hurtTweener;
};

}  // namespace Game::UI
