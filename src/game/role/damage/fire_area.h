#pragma once

#include "engine/scene/component.h"
#include "game/battle/battle_listeners.h"
#include "game/role/damage/damagable.h"

namespace Game {

class MonsterComponent;

/// The generous shape round a monster that the crosshair looks for. Hits on it do nothing.
class FireArea final : public Component, public IDamagable, public IAdsorbable, public IMonsterAddStateListener {
public:
    Ref<IAgent> agent() const override { return nullptr; }
    Ref<IBuffer> buffer() const override { return nullptr; }
    const IDamageReduction* damageReduction() const override { return nullptr; }
    Ref<SceneObject> Trans() const override;
    bool canHurt() const override;
    void OnHurt(Ptr<DamageInfo>) override {}
    void OnExplosionHurt(Ptr<DamageInfo>) override {}
    Ref<SceneObject> adsorbTrans() const override;

    void OnMonsterAddState(FrameMonster& monster, MonsterState state, const Args& args) override;

    /// Found above it; empty when it belongs to no monster.
    Ref<MonsterComponent> monsterComponent;

private:
    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace Game
