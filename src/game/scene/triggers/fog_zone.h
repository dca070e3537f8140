#pragma once

#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "game/battle/battle_listeners.h"

namespace Engine {
class Tween;
}

namespace Game {

/// A zone with a fog of its own, to which the scene's fog blends while the role is inside and alive.
class SceneTriggerItem_FogEffect final : public Component,
                                         public IRoleAddStateListener,
                                         public IRoleRemoveStateListener,
                                         public IBattleFlowRestart {
public:
    /// Sets the fog outside the zone, and shows it at once.
    void ModifyDefaultConfig(Color fogColor, float fogStart, float fogEnd);

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnRoleAddState(RoleState state, const Args& args) override;
    void OnRoleRemoveState(RoleState state, const Args& args) override;
    void OnBattleFlowRestart() override { BlendTo(outside_); }

    float start = 0;
    float end = 0;
    Color color;
    /// Of each blend, in seconds.
    float duration = 0;

private:
    struct Fog {
        static Fog Current();
        void Show() const;

        Color color;
        float start = 0;
        float end = 0;
    };

    void OnCreated() override;
    void OnDisabled() override { BlendTo(outside_); }
    void OnDestroyed() override;
    void BlendTo(const Fog& target);

    Fog outside_;
    Ptr<Tween> blend_;
    bool canTrigger_ = true;
};

}  // namespace Game
