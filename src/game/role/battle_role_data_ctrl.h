#pragma once

#include <optional>
#include <vector>

#include "framework/core/events/notify_data.h"
#include "game/battle/battle_listeners.h"
#include "game/data/enums/equipment_enums.h"
#include "game/role/player.h"

namespace Torvex {
class TimeTask;
}

namespace Game {

class BattleRole;
class Buff;
class DamageInfo;
struct BuffProperty;
struct BulletData;
enum class BuffChangeType : int;

TORVEX_ENUM(ChangeDataType, Add = 0, Cut = 1);

/// The role's stock of one kind of ammunition, which all weapons of that kind share.
class BattleBulletsInfo final : public Object {
public:
    explicit BattleBulletsInfo(BulletType bulletType);

    /// Follows the role's figures, so it changes with weapon and buffs.
    int GetMaxCount() const;
    bool IsFull() const { return curCount == GetMaxCount(); }
    void Reset() { curCount = GetMaxCount(); }
    void Cost(int count);
    void Pick(int count);

    BulletType bulletType;
    int curCount = 0;
    /// Null when no row names the kind.
    Ptr<BulletData> bulletData;
};

/// The role's numbers. It notifies "CurHp", "CurArmor", "BulletInfo" and "CurExecuteDistance".
class BattleRoleDataCtrl final : public NotifyData,
                                 public IBattle,
                                 public IPlayerDataCtrl,
                                 public IRoleAddStateListener,
                                 public IWeaponAddStateListener {
public:
    explicit BattleRoleDataCtrl(Ref<BattleRole> role) : role_(role) {}

    Routine Init(Ptr<LevelInfo> levelData, Ref<IBattlePetOwner> petOwner) override;
    void ReInit(Ptr<LevelInfo> levelData) override;
    void OnBattleFlowGameEnd(BattleResult result);
    void Dispose() override;
    void OnRoleRevive(const Action& callBack = nullptr);

    // Figures
    void ResetRoleProperty();
    /// Doubles the weapon's damage in the hot phase of a PVP battle.
    void DoubleDamage();
    /// Multiplies or divides every base figure, and refills health, armour and ammunition.
    void ChangeDefaultData(int fac, bool isAdd);
    void ResetDefaultData();
    void SetCurExecuteDistance(float value);

    // Health and armour. With `isEquals` the value is the new amount, and otherwise the change.
    void ChangeCurHp(ChangeDataType type, bool isEquals, float value);
    /// Gives what went below zero or above the maximum.
    float ChangeCurArmor(ChangeDataType type, bool isEquals, float value);
    void AddHpByValue(float value, bool isShowEffect);
    void AddHpByPercent(float percent, bool isShowEffect);
    float AddArmorByValue(float value) { return ChangeCurArmor(ChangeDataType::Add, false, value); }
    void AddArmorByPercent(float percent);
    /// Gives what the armour did not absorb.
    float CutArmor(float damage);
    void CutHp(float damage);
    void LockHpOne();
    void SetTempArmor(int value, bool isShow);

    // Ammunition (role_ammunition.cpp)
    void InitBulletInfo();
    void ResetBulletInfo();
    void CostBullet(BulletType bulletType, int count);
    void PickBullet(BulletType bulletType, int count);
    /// Fills all kinds but the energy battery.
    void RevertBulletMax();
    bool CanPickUp(BulletType bulletType) const;
    int GetLeftBulletCount(BulletType bulletType) const;
    int GetMaxBulletCount(BulletType bulletType) const;

    void OnRoleAddState(RoleState state, const Args& args) override;
    void OnWeaponAddState(WeaponState state, Weapon4Battle& sender, const Args& args) override;

    /// The role's figures as they were when the battle began.
    RoleChangableProperty defaultData;
    int CurArmor = 0;
    /// Used up before the armour.
    int tempArmor = 0;
    float CurExecuteDistance = 0;
    bool isRoleDeath = false;
    bool isFullHp = false;
    bool isFullArmor = false;
    /// The next hit is ignored.
    bool isGod = false;
    /// By kind.
    std::vector<Ptr<BattleBulletsInfo>> battleBulletsInfos;
    /// Spent in this play.
    int curCostBullet = 0;

    Signal<int, bool> onSetTempArmor;
    Signal<int> onTempArmorChange;

private:
    BuffProperty buffProperty(const RoleChangableProperty& base) const;
    void InitBattleData();
    void Unsubscribe();
    void OnSwitchWeaponDone() { ResetRoleProperty(); }
    void OnBuffListChange(Ptr<Buff> buff, BuffChangeType changeType);

    void OnRoleHurt(Ptr<DamageInfo> hit);
    /// Gives what the temporary armour did not absorb.
    int CutTempArmor(int damage);
    void RevertArmor();
    void StopArmorTimers();
    void StartTimeTaskHp();

    Ptr<BattleBulletsInfo> FindStock(BulletType bulletType) const;

    Ref<BattleRole> role_;
    /// The entries that cheat death have had their turn in this play.
    bool isSurvive_ = false;
    Ptr<TimeTask> outBattleTimeTask_;
    Ptr<TimeTask> revertArmorTimeTask_;
    Ptr<TimeTask> revertHpTimeTask_;
    Ptr<TimeTask> propertyTT_;
};

}  // namespace Game
