#pragma once

#include <string>

#include "framework/core/time/timer_slot.h"
#include "game/data/config/ally_data.h"
#include "game/data/enums/equipment_enums.h"
#include "game/data/properties/role_property_layers.h"
#include "game/role/buffs/buffer.h"
#include "game/role/damage/damagable.h"
#include "game/role/player.h"

namespace Game {

class BattleAlliesView;
class FrameMonster;

/// What a companion soldier is made of, as its configuration row gives it.
class BattleAlliesInfo final : public Object {
public:
    BattleAlliesInfo() = default;
    explicit BattleAlliesInfo(const AlliesData& row);
    /// Nothing is read from the text: every field keeps its default.
    explicit BattleAlliesInfo(const std::string& json) {}

    int skinId = 0;
    std::string weapons;
    std::string armorCores;
    RoleRank rank = RoleRank::Soldier;
    int level = 0;
    std::string rankUpPath;
};

/// A soldier's health, armour and the layers of figures that make up `finallyProperty`.
class BattleAlliesData final : public Object {
public:
    explicit BattleAlliesData(Ptr<BattleAlliesInfo> info);

    /// While any armour is left the whole hit comes off it, even below 0; otherwise off the health. Gives the health.
    float OnHurt(const DamageInfo& damageInfo);
    /// Up to the maximum.
    void AddHp(float value);
    void OnRestart() { Revive(); }
    /// Full health and armour.
    void Revive();
    void InitData() {}

    bool isAlive() const { return curHp > 0; }

    Ptr<BattleAlliesInfo> alliesInfo;
    float curHp = 0;
    float curArmor = 0;
    RoleBasicProperty basicProperty;
    RoleLevelUpProperty levelUpProperty;
    RoleRankUpProperty rankUpProperty;
    /// The total that every operation reads.
    RoleChangableProperty finallyProperty;
};

/// A companion soldier: an armed ally that follows the role, fights the monster nearest to it, and comes back at its
/// spawn point a few seconds after it falls. It carries buffs and entries as the role does.
class BattleAllies final : public Buffer, public IEntryer, public IPlayer, public IAgent {
public:
    explicit BattleAllies(Ptr<BattleAlliesInfo> info);

    /// A soldier of that row standing at the pose, with its view and weapons; null, logged, when the row, its skin or
    /// its model is missing.
    static Ptr<BattleAllies> Create(int alliesId, Vector3 position, Vector3 angles);

    /// Builds `data` for the info.
    void Init(Ptr<LevelInfo> levelInfo, const Action& callBack);
    void DoHurt(const Ptr<DamageInfo>& damageInfo);
    void OnHurt(const Ptr<DamageInfo>& damageInfo) { DoHurt(damageInfo); }
    void OnExplosionHurt(const Ptr<DamageInfo>& damageInfo) { DoHurt(damageInfo); }
    void DoDie();
    /// The battle starts again: full health and armour, the Normal tree, every weapon refilled.
    void OnRestart();
    /// Each weapon that fires that kind takes the bullets, up to its maximum; then it may change weapons.
    void PickBullet(BulletType type, int count);
    void Dispose();

    AgentType agentType() const override { return AgentType::Allies; }

    // A soldier has none of the role's controllers.
    Ref<IPlayerViewCtrl> viewCtrl() const override { return nullptr; }
    Ref<IPlayerEquipmentCtrl> equipmentCtrl() const override { return nullptr; }
    Ref<IPlayerDataCtrl> dataCtrl() const override { return nullptr; }
    Ref<IPlayerSkillCtrl> skillCtrl() const override { return nullptr; }
    Ref<SceneObject> agentTransform() const { return nullptr; }

    // Nor the role's own entry effects.
    void ResetPhaseSprintSkill() override {}
    void KillMonsterNow() override {}
    void LockHpOne() override {}
    void UnLockHpOne() override {}
    void AddGod() override {}
    void RemoveGod() override {}

    void RevertHpByValue(float hp) override;
    void RevertHpByPercent(float percent) override;
    void CutHpByValue(Ref<IDamageMaker> damageMaker, DamageType damageType, const std::string& damageSubType,
                      float hp) override;
    void CutHpByPercent(Ref<IDamageMaker> damageMaker, DamageType damageType, const std::string& damageSubType,
                        float percent, float maxValue) override;

    Ptr<BattleAlliesInfo> alliesInfo;
    Ref<BattleAlliesView> view;
    Ptr<BattleAlliesData> data;
    Ptr<FrameMonster> targetMonster;
    /// The weapon is out.
    bool isFight = false;

private:
    void Revive();

    TimerSlot reviveTT_;
};

}  // namespace Game
