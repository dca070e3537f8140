#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "game/data/game_const.h"
#include "game/role/damage/damagable.h"
#include "game/role/player.h"

namespace Game {

class PVPRole;

/// The opponent's body in the scene: where monsters aim and through which damage reaches the opponent.
class PVPRoleView : public Component, public IDamagable, public IDamagablePlayer, public IFieldPoints {
public:
    Ref<IAgent> agent() const override { return nullptr; }    // PENDING(PVPRoleView)
    Ref<IBuffer> buffer() const override { return nullptr; }  // PENDING(PVPRoleView)
    const IDamageReduction* damageReduction() const override { return nullptr; }
    Ref<SceneObject> Trans() const override { return &Owner(); }
    bool canHurt() const override { return false; }               // PENDING(PVPRoleView)
    void OnHurt(Ptr<DamageInfo> damageInfo) override {}           // PENDING(PVPRoleView)
    void OnExplosionHurt(Ptr<DamageInfo> damageInfo) override {}  // PENDING(PVPRoleView)
    Ref<IFieldPoints> fieldPointsObj() override { return this; }
    std::string fieldPointsTag() const override { return GameConst::Tag_Player; }

    Ref<PVPRole> role;
};

}  // namespace Game
