#pragma once

#include "game/battle/battle_states.h"
#include "game/data/enums/equipment_enums.h"
#include "game/modes/pvp/pvp_system.h"
#include "game/role/player.h"

namespace Game {

class FrameMonster;

/// The opponent's numbers.
class PVPRoleDataCtrl : public Object, public IPlayerDataCtrl {
public:
    void DoubleDamage() {}  // PENDING(PVPRoleDataCtrl)
    /// Up to its maximum health and armour.
    void AddHpByValue(float value) {}  // PENDING(PVPRoleDataCtrl)
};

/// The computer-driven opponent of a PVP battle.
class PVPRole : public Object, public IBattlePetOwner {
public:
    void Init(Ptr<PVPMatchData> data, Ptr<LevelInfo> level, const Action& callback) { callback(); }  // PENDING(PVPRole)
    void ReInit(Ptr<LevelInfo> level) {}                                                             // PENDING(PVPRole)
    void OnGameEnd(BattleResult result) {}                                                           // PENDING(PVPRole)
    void OnPause() {}                                                                                // PENDING(PVPRole)
    void OnUnPause() {}                                                                              // PENDING(PVPRole)
    Ref<SceneObject> Trans() const override { return nullptr; }                                      // PENDING(PVPRole)
    /// Into every weapon that it carries.
    void PickBullet(BulletType bulletType, int count) {}  // PENDING(PVPRole)

    Ptr<PVPRoleDataCtrl> dataCtrl;    // PENDING(PVPRole)
    Ref<FrameMonster> targetMonster;  // PENDING(PVPRole)
};

}  // namespace Game
