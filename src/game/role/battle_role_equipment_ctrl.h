#pragma once

#include <vector>

#include "engine/core/callback.h"
#include "game/battle/battle_listeners.h"
#include "game/data/enums/equipment_enums.h"
#include "game/role/player.h"

namespace Torvex {
class CoroutineModel;
}

namespace Game {

class BattleRole;

/// Holds the role's weapons, and decides which is in its hands.
class BattleRoleEquipmentCtrl final : public Object,
                                      public IBattle,
                                      public IPlayerEquipmentCtrl,
                                      public IPlayerOperateListener,
                                      public IRoleAddStateListener,
                                      public IRoleRemoveStateListener,
                                      public IWeaponAddStateListener,
                                      public IWeaponRemoveStateListener {
public:
    /// As a weapon id: the best weapon that can shoot.
    static constexpr int kBestWeapon = -1;

    explicit BattleRoleEquipmentCtrl(Ref<BattleRole> role) : role_(role) {}

    Routine Init(Ptr<LevelInfo> levelData, Ref<IBattlePetOwner> petOwner) override;
    void InitweaponProperty();
    void ReInit(Ptr<LevelInfo> levelData) override;
    void OnBattleFlowGameEnd(BattleResult result) { DisposeWeapons(); }
    void Dispose() override;
    void Pause() override;
    void UnPause() override;

    Ref<IPlayerWeapon> weapon() const override;
    /// The rifle, the shotgun or the rocket launcher, whichever first has a shot left, and else the pistol.
    Ptr<Weapon4Battle> GetShootableWeapon() const;
    /// Switches instead, without calling back, when the weapon has no shot left.
    void TakeOut(Action callBack = nullptr);
    void PutDown();
    void AutoSwitchWeapon();
    /// Only when the weapon has no shot left.
    void TrySwitchWeapon();

    /// `SwitchWeapon` takes the weapon's id and, optionally, whether the hands show it off.
    void OnPlayerOperate(PlayerOperate operate, const Args& args) override;
    void OnRoleAddState(RoleState state, const Args& args) override;
    void OnRoleRemoveState(RoleState state, const Args& args) override;
    void OnWeaponAddState(WeaponState state, Weapon4Battle& sender, const Args& args) override;
    void OnWeaponRemoveState(WeaponState state, Weapon4Battle& sender, const Args& args) override;

    std::vector<Ptr<Weapon4Battle>> weapons;
    /// Null before the first switch.
    Ptr<Weapon4Battle> currentWeapon;
    bool isSwitchingWeapon = false;
    /// Picking up ammunition may switch weapons. Off once the player has chosen the pistol.
    bool isAllowAutoSwitchWeapon = false;

private:
    struct SwitchRequest {
        int weaponId;
        bool isShowWeapon;
    };

    Routine InitWeapon();
    Routine InitMeleeWeapon();
    void DisposeWeapons();

    Routine ServeSwitchRequests();
    Routine SwitchWeapon(int weaponId, bool isShowWeapon);
    void TakeInHand(Ptr<Weapon4Battle> target);
    void OnSwitchDone();
    void StopSwitching();
    void SwitchIfDry(WeaponState state);
    void OnRolePickUpBullet(BulletType bulletType, int count);
    void HideWeaponModel() const;

    Ref<BattleRole> role_;
    /// Waiting for the switch under way to end.
    std::vector<SwitchRequest> requests_;
    Ptr<CoroutineModel> switchTask_;
    bool isFirstSwitchWeapon_ = true;
    /// The new weapon is in hand, but its figures and entries do not apply yet.
    bool isHalfSwitched_ = false;
};

}  // namespace Game
