/*
 * Blends the scene's global fog between a zone's own values and the ones remembered for outside.
 * Entering, leaving, death, disabling and a battle restart each pick a target and go through one
 * blend, which starts from whatever fog is showing, so a change halfway does not jump. Death also
 * blocks contacts until that state is removed.
 */
#include "game/scene/triggers/fog_zone.h"

#include "engine/animation/tweens.h"
#include "engine/core/reflection.h"
#include "engine/render/lighting.h"
#include "game/battle/battle_listener_mgr.h"
#include "game/scene/triggers/role_contact.h"

namespace Game {

TORVEX_TYPE(SceneTriggerItem_FogEffect, Component, start, end, color, duration);

SceneTriggerItem_FogEffect::Fog SceneTriggerItem_FogEffect::Fog::Current() {
    const Atmosphere& air = Atmosphere::Current();
    return {air.fogColor, air.fogStart, air.fogEnd};
}

void SceneTriggerItem_FogEffect::Fog::Show() const {
    Atmosphere& air = Atmosphere::Current();
    air.fogColor = color;
    air.fogStart = start;
    air.fogEnd = end;
}

void SceneTriggerItem_FogEffect::OnCreated() {
    // Read before this zone has blended anything, so this is the fog to return to until
    // ModifyDefaultConfig replaces it.
    outside_ = Fog::Current();
    BattleListenerMgr::Instance().RegisteListener(this);
}

void SceneTriggerItem_FogEffect::OnDestroyed() {
    Tweens::Kill(blend_);
    BattleListenerMgr::Instance().UnRegisteListener(this);
}

void SceneTriggerItem_FogEffect::ModifyDefaultConfig(Color fogColor, float fogStart, float fogEnd) {
    // A blend still running would overwrite the new fog with its next step.
    Tweens::Kill(blend_);
    outside_ = {fogColor, fogStart, fogEnd};
    outside_.Show();
}

void SceneTriggerItem_FogEffect::OnTriggerEnter(Collider& other) {
    if (canTrigger_ && IsRole(other)) BlendTo({color, start, end});
}

void SceneTriggerItem_FogEffect::OnTriggerExit(Collider& other) {
    if (canTrigger_ && IsRole(other)) BlendTo(outside_);
}

void SceneTriggerItem_FogEffect::OnRoleAddState(RoleState state, const Args& args) {
    if (state != RoleState::Death) return;
    canTrigger_ = false;
    BlendTo(outside_);
}

void SceneTriggerItem_FogEffect::OnRoleRemoveState(RoleState state, const Args& args) {
    if (state == RoleState::Death) canTrigger_ = true;
}

void SceneTriggerItem_FogEffect::BlendTo(const Fog& target) {
    // With start going from 10 to 30, a share of 0.25 shows 15. The starting fog is captured once,
    // as reading it on each step would compound the blend.
    const auto step = [from = Fog::Current(), target](float share) {
        Fog{Lerp(from.color, target.color, share), std::lerp(from.start, target.start, share),
            std::lerp(from.end, target.end, share)}
            .Show();
    };
    Tweens::Kill(blend_);
    blend_ = Tweens::Float(0, 1, duration, Bind(this, step))->SetEase(Ease::Linear);
}

}  // namespace Game
