#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/states/state.h"
#include "framework/core/time/timer_slot.h"
#include "game/battle/battle_states.h"
#include "game/data/enums/damage_enums.h"
#include "game/data/enums/equipment_enums.h"
#include "game/modes/pvp/pvp_role_view.h"
#include "game/modes/pvp/pvp_role_weapon.h"
#include "game/modes/pvp/pvp_system.h"
#include "game/role/buffs/buffer.h"
#include "game/role/damage/damagable.h"
#include "game/role/player.h"
#include "game/role/weapons/weapon_view.h"

namespace Torvex {
class Res;
class SceneEffect;
class TimeTask;
}  // namespace Torvex

namespace Engine {
struct RaycastHit;
}

namespace Game {

class DamageInfo;
class IDamageMaker;
class FrameMonster;
class PVPRole;
class PVPRoleView;

TORVEX_ENUM(PVPRoleState, Idle = 1, FightIdle = 2, Run = 4, Sprint = 8, Shoot = 16, Move = 32, Hurt = 64, Die = 128,
            God = 256);

/// The opponent's health and figures. It has no armour of its own: its maximum health is health plus armour.
class PVPRoleDataCtrl : public Object, public IPlayerDataCtrl {
public:
    /// Takes the figures of the match's rifle.
    void Init(Ref<PVPRole> owner);
    int maxHp() const { return roleProperty.r_maxHp + roleProperty.r_maxArmor; }
    float GetHPPercent() const;
    void ReInit() { curHp = maxHp(); }
    void AddHpMax() { curHp = maxHp(); }
    /// A hit that leaves under 1 health kills; any other hurts, and may start a dodge.
    void OnDamage(Ptr<DamageInfo> damage);
    void CutHp(float value);
    /// Up to its maximum health and armour.
    void AddHpByValue(float addHp);
    /// The match's figures for that kind of weapon, doubled in the hot phase.
    void SwitchRoleProperty(WeaponType weaponType);
    void DoubleDamage();

    Ref<PVPRole> role;
};

/// The opponent's firearms: which is current, and the table by which it chooses another.
class PVPRoleEquipmentCtrl : public Object, public IPlayerEquipmentCtrl {
public:
    /// `weaponSwitchConfig` is the PVP configuration's weapon-choice table.
    void Init(Ref<PVPRole> owner, std::string_view weaponSwitchConfig);
    /// Refills every weapon and makes the first rifle current.
    void ReInit();
    void PickBullet(BulletType subType, int count);
    void RevertBulletMax();
    /// The kind of the best weight at that distance among the kinds carried; weapons without ammunition are never
    /// chosen, ties keep the kind listed first, and a pistol is the answer when nothing weighs.
    WeaponType ChooseWeaponType(float distance) const;
    /// Reads the rifle's burst or ramp arguments.
    void UpdateValueOnSwitchWeapon();

    /// One pull of the trigger of the weapon in hand, at the rate of the current figures.
    void Fire();
    void RifleFire();
    void ShootModeNCount();
    void ShootModeLine();
    void RPGFire() { OnFireBase(); }
    /// The rocket flies at the target's chest.
    void OnRPGFire();
    void ShotGunFire();
    /// Sound, muzzle flash, shoot pose and the ammunition of one shot.
    void OnFireBase();
    /// Picks the weapon for the distance to the target, puts the one in hand away and takes that one out.
    Routine DoSwitchWeapon();

    void PlayShootSound() const;
    void ShowMuzzleFlash(bool value);
    std::string GetFireEffect() const;
    std::string GetBulletEffect(BulletName bulletName) const;
    std::vector<std::string> GetHitEffect(const Collider& collider) const;
    /// Plays the hit effects and the hit sound of a ray that struck something.
    void HitEffect(const RaycastHit& hit, Vector3 contact, Quaternion rot, float rScale, bool showBulletHole);
    void PlayHitSound(const Collider& collider) const;

    /// Its firearms are not the role's kind of weapon.
    Ref<IPlayerWeapon> weapon() const override { return nullptr; }

    Ref<PVPRole> role;
    bool isSwitchWeapons = false;
    std::vector<std::pair<WeaponType, WeaponWeight>> weaponWeightDic;
    Ref<PVPRoleWeapon> curWeapon;
    int nCount = 0;
    float nCountInterval = 0;
    float lineInitSpeed = 0;
    float lineAddRate = 0;
    int curCount = 0;
    float lastTime = 0;
    float curSpeed = 0;
    float nextFireTime = 0;
    std::map<WeaponType, Ref<SceneEffect>> muzzleFlash;

private:
    void FireBullet(BulletName bulletName);
    Vector3 MuzzlePosition() const;
};

/// The opponent has no skills of its own.
class PVPRoleSkillCtrl final : public Object, public IPlayerSkillCtrl {};

/// What entries, pets and monster shots see of the opponent as a player: its four controllers.
class PVPRolePlayer : public IPlayer {
public:
    Ref<IPlayerViewCtrl> viewCtrl() const final;
    Ref<IPlayerEquipmentCtrl> equipmentCtrl() const final;
    Ref<IPlayerDataCtrl> dataCtrl() const final;
    Ref<IPlayerSkillCtrl> skillCtrl() const final;

protected:
    ~PVPRolePlayer() = default;
};

/// The computer-driven opponent of a PVP battle: built from another player's snapshot, steered only by its behaviour
/// tree, and scored through the monsters that it hurts.
class PVPRole : public Buffer,
                public PVPRolePlayer,
                public IAgent,
                public IBattlePetOwner,
                public IState<PVPRoleState> {
public:
    PVPRole();

    /// Loads its look, melee weapon, rank circle and firearms, then starts its tree and calls back. A snapshot that
    /// names no usable skin or firearm template still calls back, with an opponent that does nothing.
    void Init(Ptr<PVPMatchData> data, Ptr<LevelInfo> level, const Action& callback);
    /// Back at the birth point, full, with the rifle in hand.
    void ReInit(Ptr<LevelInfo> level);
    void StartUp();
    void OnPause();
    void OnUnPause();
    /// Stops it for good.
    void OnGameEnd(BattleResult result);
    Ref<SceneObject> Trans() const override;
    AgentType agentType() const override { return AgentType::AIPlayer; }
    /// Into every weapon that it carries.
    void PickBullet(BulletType bulletType, int count);

    bool isAlive() const { return dataCtrl && dataCtrl->curHp > 0; }

    /// Ignored while dead or in god mode.
    void OnHurt(Ptr<DamageInfo> damage);
    void CutHpByValue(Ref<IDamageMaker> damageMaker, DamageType damageType, const std::string& damageSubType,
                      float hp) override;
    /// A share of its maximum health and armour, at most `maxValue`.
    void CutHpByPercent(Ref<IDamageMaker> damageMaker, DamageType damageType, const std::string& damageSubType,
                        float percent, float maxValue) override;
    void RevertHpByValue(float hp) override;
    void RevertHpByPercent(float percent) override;
    /// The tree rests and the opponent stands still; a longer hold during one lengthens it.
    void Imprison(float duration, Ref<IDamageMaker> damageMaker) override;
    void UnImprison() override;
    /// Damage is ignored for `seconds`; a call during a god period sets the time left instead.
    void God(int seconds);
    void SetPVPScoreBuff();

    /// A target whose body is gone is dropped.
    bool IsGetTarget();
    /// The most dangerous aimable monster of the node; the previous target stays when none is dangerous.
    void SelectMonster();
    void DoDie();
    void DoBron();
    void DoRun(const std::string& flag);
    /// The flinch and the sideways, sometimes backward, dodge of a hit.
    void DoHurtLogic(const Args& args);
    /// Wanders off in steps of 5 until a reachable point turns up; shares one budget of tries across searches.
    Vector3 GetCanReachDir();
    /// "Pistol" with a pistol in hand, else "Common".
    std::string WeaponGroup() const;

    void OnAddStateSuccess(PVPRoleState state, const Args& args) override;
    void OnRemoveStateSuccess(PVPRoleState state, const Args& args) override;

    Ref<PVPRoleView> pvpRoleView;
    Ptr<PVPRoleDataCtrl> dataCtrl;
    Ptr<PVPRoleEquipmentCtrl> equipmentCtrl;
    Ptr<PVPRoleSkillCtrl> skillCtrl;
    std::vector<Ptr<PVPRoleWeapon>> weapons;
    std::vector<Ptr<WeaponData>> weaponDatas;
    Ref<FrameMonster> targetMonster;
    Ref<SceneObject> rankGo;
    bool isPicking = false;
    float moveFac = 1;
    float RunX = 0;
    float RunY = 0;
    Ptr<PVPMatchData> matchData;
    bool isHurtMove = false;
    float hurtValue = 0;
    Ref<IDamageMaker> damageMaker;
    Vector3 lrDir{0};
    Vector3 backDir{0};
    Vector3 moveTartPos{0};
    Vector3 moveDir{0};
    Ptr<LevelInfo> levelInfo;
    bool isPlayingHurtAnim = false;
    bool isPlayingShootAnim = false;
    int reachCount = 0;
    bool isImprison = false;
    Ptr<TimeTask> godTimeTask;
    TimerSlot tt;
    TimerSlot tt1;
    TimerSlot tt2;
    TimerSlot limiteTT;

private:
    Routine Create(int skinId, int meleeSkinId, RoleRank rank, Ptr<LevelInfo> level, Action callback);
    /// Waits for a template; null, logged, when there is none of that name or it does not load in time.
    Routine Load(std::string name);
    void PlayLogged(const std::string& name);
    void IdleTail(const std::string& suffix);
    void ShowRank(bool isShown);
    void RecycleImprisonEffect();

    Ptr<Res> loaded_;
    bool isLoading_ = false;
    bool isEnded_ = false;
    Ref<SceneEffect> sceneEffect_;
    std::uint64_t sceneEffectLoan_ = 0;
};

}  // namespace Game
