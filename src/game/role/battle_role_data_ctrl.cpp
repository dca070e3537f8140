/*
 * Keeps the role's figures and its health and armour during a battle. The figures are rebuilt from
 * the battle's base values, the current weapon and the buffs whenever weapon or buffs change, so
 * nothing piles up between rebuilds. A hit arrives as the `Hurt` state and drains temporary
 * armour, then armour, then health, running entries along the way and ending in the `Death` state
 * when health is gone. Timers bring back health steadily and armour after a pause without hits.
 * `Init` prepares the figures, but health and armour are filled in `ReInit`, which each play must
 * go through.
 */
#include "game/role/battle_role_data_ctrl.h"

#include <algorithm>
#include <cmath>

#include "framework/core/events/event_center.h"
#include "framework/core/log/game_log.h"
#include "framework/ui/guide/guide_mgr.h"
#include "game/battle/battle_listener_mgr.h"
#include "game/battle/controllers/battle_pvp_ctrl.h"
#include "game/battle/level/level_info.h"
#include "game/data/config/entry_data.h"
#include "game/data/event_id.h"
#include "game/items/equipment/equipment_info.h"
#include "game/modes/battle_mode_system.h"
#include "game/progression/role/role_system.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_equipment_ctrl.h"
#include "game/role/buffs/buff.h"
#include "game/role/buffs/buff_ctrl.h"
#include "game/role/damage/damage_info.h"
#include "game/role/role_timers.h"
#include "game/role/weapons/weapon4battle.h"
#include "game/scene/triggers/surface_triggers.h"
#include "game/startup/audio_system.h"

namespace Game {
namespace {

// Between these two guides the role starts wounded, so that there is something to heal.
constexpr int kWoundingGuide = 1901;
constexpr int kHealingGuide = 401;
// Share of maximum health: a role with 500 starts at 400.
constexpr float kWoundedHpShare = 0.8f;

// Seconds from `ReInit` until the `OnFightStart` entries run.
constexpr float kFightStartDelay = 1.5f;
// Seconds between two steps of regeneration, for health and armour alike.
constexpr float kRegenerationBeat = 1;
constexpr float kCliffArmorDamage = 10000;

/// Rounds down, and keeps clear of overflow when it is added to or taken from a stock.
int ToPoints(float value) {
    // An `int` ends at 2,147,483,647, so a limit of 1,000,000,000 leaves room for a stock of over
    // a billion. Rounding is downward: 12.7 gives 12, and -0.5 gives -1.
    constexpr float kLimit = 1e9f;
    return static_cast<int>(std::floor(std::clamp(value, -kLimit, kLimit)));
}

}  // namespace

Routine BattleRoleDataCtrl::Init(Ptr<LevelInfo>, Ref<IBattlePetOwner>) {
    GameLog::LogFormat("最大血量--->>>战斗外属性={0}", RoleSystem::Instance().finallyProperty.r_maxHp);
    // A copy of the figures from outside the battle. `ChangeDefaultData` scales this copy and
    // leaves the role system's own figures alone.
    defaultData = RoleSystem::Instance().finallyProperty;
    GameLog::LogFormat("最大血量--->>>战斗内属性={0}", defaultData.r_maxHp);

    BattleListenerMgr::Instance().RegisteListener(this);
    ResetRoleProperty();
    InitBulletInfo();
    StartTimeTaskHp();
    GameLog::Log("init RoleRuntimeData complete");
    co_await NextFrame();
}

void BattleRoleDataCtrl::ReInit(Ptr<LevelInfo>) {
    // First, because the refills below go up to the maximums worked out here.
    ResetRoleProperty();
    InitBattleData();
    isRoleDeath = false;
    ResetBulletInfo();
    StartTimeTaskHp();

    // Removes the subscriptions of the previous play, so that a restart does not leave each
    // handler attached twice. On the first play there is nothing to remove yet.
    Unsubscribe();
    role_->buffCtrl->OnBuffListChange.Add(Bind(this, &BattleRoleDataCtrl::OnBuffListChange));
    EventCenter::AddListener(EventType::Battle, EventID::SwitchWeaponDone,
                             Bind(this, &BattleRoleDataCtrl::OnSwitchWeaponDone));

    // Gives the entries that react to zero health their one turn again.
    isSurvive_ = false;
    tempArmor = 0;
    curCostBullet = 0;
    // A restart within the delay must not let the old timer run the `OnFightStart` entries as
    // well.
    CancelTimer(propertyTT_);
    propertyTT_ = RunAfter(kFightStartDelay, Bind(this, [this] { role_->RunEntries(EntryActiveType::OnFightStart); }));
}

void BattleRoleDataCtrl::InitBattleData() {
    const auto maxHp = static_cast<float>(roleProperty.r_maxHp);
    if (GuideMgr::IsGuideDone(kWoundingGuide) && !GuideMgr::IsGuideDone(kHealingGuide)) {
        // With `isEquals`, `Cut` sets the amount instead of subtracting, and it marks the bar as
        // not full. The `Add` below sets the maximum and marks it full.
        ChangeCurHp(ChangeDataType::Cut, true, maxHp * kWoundedHpShare);
    } else {
        ChangeCurHp(ChangeDataType::Add, true, maxHp);
    }
    ChangeCurArmor(ChangeDataType::Add, true, static_cast<float>(roleProperty.r_maxArmor));
    SetCurExecuteDistance(roleProperty.r_executeDistance);
}

// Stops health regeneration and the reactions to buffs and weapon switches once the battle is
// decided. `ReInit` sets them up again.
void BattleRoleDataCtrl::OnBattleFlowGameEnd(BattleResult) {
    Unsubscribe();
    CancelTimer(revertHpTimeTask_);
    isGod = false;
}

void BattleRoleDataCtrl::Dispose() {
    Unsubscribe();
    CancelTimer(revertHpTimeTask_);
    CancelTimer(propertyTT_);
    StopArmorTimers();
    BattleListenerMgr::Instance().UnRegisteListener(this);
    isSurvive_ = false;
    isGod = false;
}

void BattleRoleDataCtrl::Unsubscribe() {
    role_->buffCtrl->OnBuffListChange.Remove(Bind(this, &BattleRoleDataCtrl::OnBuffListChange));
    EventCenter::RemoveListener(EventType::Battle, EventID::SwitchWeaponDone,
                                Bind(this, &BattleRoleDataCtrl::OnSwitchWeaponDone));
}

// Refills both bars but leaves `isSurvive_` as it is, so the `OnHpZero` entries do not get another
// turn in the same play. The role's `Death` state is not touched here either.
void BattleRoleDataCtrl::OnRoleRevive(const Action& callBack) {
    ChangeCurHp(ChangeDataType::Add, true, static_cast<float>(roleProperty.r_maxHp));
    GameLog::LogFormat("玩家重置最大生命值：{0}", curHp);
    ChangeCurArmor(ChangeDataType::Add, true, static_cast<float>(roleProperty.r_maxArmor));
    GameLog::LogFormat("玩家重置最大护盾值：{0}", CurArmor);
    isRoleDeath = false;
    callBack();
}

void BattleRoleDataCtrl::ResetRoleProperty() {
    // Starting over from the base figures makes repeated calls harmless; adding to the previous
    // result would count weapon and buffs again each time.
    roleProperty = defaultData;
    if (const Ptr<Weapon4Battle> weapon = role_->EquipmentCtrl->currentWeapon) {
        roleProperty = roleProperty.Add(weapon->weaponInfo->finallyProperty);
        if (!role_->buffCtrl->buffList.empty()) {
            // Buffs are measured against base plus weapon, so a percentage buff also raises what
            // the weapon contributes. Without a weapon, buffs are not counted.
            roleProperty = roleProperty.Add(buffProperty(roleProperty));
            // Debuffs may add up to more than the figure itself. Maximum health stays at 1 or
            // more, and damage does not turn negative.
            roleProperty.r_maxHp = std::max(roleProperty.r_maxHp, 1);
            roleProperty.w_damage = std::max(roleProperty.w_damage, 0.0f);
        }
    }
    // Doubling comes before the limits, so the limit check sees the doubled damage.
    DoubleDamage();
    RoleSystem::Instance().CheckSetPropertyLimit(roleProperty);
}

/// Every layer is measured against the same base, so percentages do not compound.
BuffProperty BattleRoleDataCtrl::buffProperty(const RoleChangableProperty& base) const {
    // For example, three layers of 10% on a base of 200 add 60, giving 260, where compounding
    // would give 266.2.
    BuffProperty sum;
    for (const Ptr<Buff>& buff : role_->buffCtrl->buffList) {
        for (int layer = 0; layer < buff->curLayers; ++layer) {
            sum = sum.Add(buff->UpdateProperty(base));
        }
    }
    return sum;
}

void BattleRoleDataCtrl::DoubleDamage() {
    // Changes `roleProperty` in place, so it belongs after a rebuild; a second call without one
    // would double again. The PVP controller is asked only in a duel.
    if (BattleModeSystem::Instance().IsDuel() && BattlePVPCtrl::Instance().hotBattleFac > 1) {
        roleProperty.w_damage *= 2;
    }
}

void BattleRoleDataCtrl::ChangeDefaultData(int fac, bool isAdd) {
    // Zero is refused in both directions: it would divide by zero one way, and wipe out the
    // figures beyond recovery the other way.
    if (fac == 0) throw std::invalid_argument("the role's figures cannot be scaled by 0");
    for (const auto& field : RoleChangableProperty::Fields()) {
        const double value = field.Get(defaultData);
        // Scaling the base makes the change outlast later rebuilds. Weapon and buff figures are
        // added afterwards and are not scaled.
        field.Put(defaultData, isAdd ? value * fac : value / fac);
    }
    ResetRoleProperty();
    ResetDefaultData();
}

void BattleRoleDataCtrl::ResetDefaultData() {
    // Health and armour are both written before either is announced, so a listener that reads one
    // on the other's notice finds it refilled.
    curHp = roleProperty.r_maxHp;
    CurArmor = roleProperty.r_maxArmor;
    ResetBulletInfo();
    OnPropertyChanged("CurArmor");
    OnPropertyChanged("CurHp");
}

void BattleRoleDataCtrl::SetCurExecuteDistance(float value) {
    CurExecuteDistance = value;
    OnPropertyChanged("CurExecuteDistance");
}

void BattleRoleDataCtrl::OnBuffListChange(Ptr<Buff> buff, BuffChangeType changeType) {
    ResetRoleProperty();
    // Other kinds of change only refresh the figures; the bars are adjusted when a buff comes or
    // goes.
    if (changeType != BuffChangeType::Add && changeType != BuffChangeType::Remove) return;

    // A full bar follows its maximum both ways, and any other is only cut down to it.
    const BuffGroup group = buff->data->group;
    // `isFullHp` still describes the bar before the maximum moved, which `curHp` alone could not
    // tell. If the maximum rises from 100 to 150, a full 100 becomes 150 and a wounded 60 stays
    // 60. If it falls back to 100, 140 becomes 100.
    if (group == BuffGroup::MaxHp && (isFullHp || curHp > roleProperty.r_maxHp)) {
        ChangeCurHp(ChangeDataType::Add, true, static_cast<float>(roleProperty.r_maxHp));
    }
    if (group == BuffGroup::MaxArmor && (isFullArmor || CurArmor > roleProperty.r_maxArmor)) {
        ChangeCurArmor(ChangeDataType::Add, true, static_cast<float>(roleProperty.r_maxArmor));
    }
}

void BattleRoleDataCtrl::ChangeCurHp(ChangeDataType type, bool isEquals, float value) {
    const int points = ToPoints(value);
    if (type == ChangeDataType::Cut) {
        // Health stops at 0: with 30 left, a loss of 45.9 counts as 45 and leaves 0.
        curHp = std::max(isEquals ? points : curHp - points, 0);
        isFullHp = false;
    } else {
        curHp = std::min(isEquals ? points : curHp + points, roleProperty.r_maxHp);
        if (curHp == roleProperty.r_maxHp) isFullHp = true;
    }
    // The type goes along so that listeners can tell a loss from a gain.
    OnPropertyChanged("CurHp", {type});
}

float BattleRoleDataCtrl::ChangeCurArmor(ChangeDataType type, bool isEquals, float value) {
    const int points = ToPoints(value);
    int excess = 0;
    if (type == ChangeDataType::Add) {
        const int sum = isEquals ? points : CurArmor + points;
        CurArmor = std::min(sum, roleProperty.r_maxArmor);
        // What did not fit: 80 plus 50 with a maximum of 100 leaves 100 and returns 30.
        excess = sum - CurArmor;
        if (CurArmor == roleProperty.r_maxArmor) isFullArmor = true;
    } else {
        // Temporary armour pays first, but only for a change, not when the amount is set. With 20
        // temporary and 30 normal armour, a hit of 60 leaves `left` at -10, so armour ends at 0
        // and 10 is returned.
        const int left = isEquals ? points : CurArmor - CutTempArmor(points);
        // A hit that temporary armour absorbs completely leaves `left` equal to `CurArmor`, and
        // the armour still counts as full.
        if (left < CurArmor) isFullArmor = false;
        CurArmor = std::max(left, 0);
        excess = CurArmor - left;
    }
    OnPropertyChanged("CurArmor");
    return static_cast<float>(excess);
}

int BattleRoleDataCtrl::CutTempArmor(int damage) {
    if (tempArmor < 1) return damage;

    // 40 temporary armour against 25 damage leaves 15 and passes on 0; against 60 it leaves 0 and
    // passes on 20.
    const int absorbed = std::min(damage, tempArmor);
    tempArmor -= absorbed;
    if (tempArmor == 0) onSetTempArmor.Raise(0, false);
    onTempArmorChange.Raise(tempArmor);
    return damage - absorbed;
}

void BattleRoleDataCtrl::SetTempArmor(int value, bool isShow) {
    // Replaces what was left of the previous temporary armour; amounts do not add up.
    tempArmor = value;
    onSetTempArmor.Raise(value, isShow);
}

void BattleRoleDataCtrl::AddHpByValue(float value, bool isShowEffect) {
    // Runs before anything is measured, so changes these entries make to health or to the healing
    // bonus count for this heal.
    role_->RunEntries(EntryActiveType::OnRevertHP);
    // Must be taken before the heal, as the cap in `ChangeCurHp` hides how much was too much.
    const int missing = roleProperty.r_maxHp - curHp;
    const float healing = value + value * role_->revertHpAddPercent;
    ChangeCurHp(ChangeDataType::Add, false, healing);
    if (missing > 0 && isShowEffect) EventCenter::SendEvent(EventType::Battle, EventID::BattleRoleRevertHp);

    // With 30 missing, a heal of 40 and a bonus of 0.25, healing is 50 and 20 is left over; an
    // `armorAddPercent` of 0.5 turns that into 10 armour. A heal that fits exactly leaves 0 and
    // does not run `OnHpFull`.
    const float overflow = healing - static_cast<float>(missing);
    if (overflow <= 0) return;
    role_->RunEntries(EntryActiveType::OnHpFull);
    if (role_->armorAddPercent > 0) AddArmorByValue(overflow * role_->armorAddPercent);
}

void BattleRoleDataCtrl::AddHpByPercent(float percent, bool isShowEffect) {
    // `percent` is a fraction of maximum health, so 0.25 restores a quarter.
    AddHpByValue(static_cast<float>(roleProperty.r_maxHp) * percent, isShowEffect);
}

void BattleRoleDataCtrl::AddArmorByPercent(float percent) {
    AddArmorByValue(static_cast<float>(roleProperty.r_maxArmor) * percent);
}

void BattleRoleDataCtrl::LockHpOne() {
    // This alone would not survive the next hit. `BattleRole::LockHpOne` adds the `God` state,
    // which makes `CutHp` return early.
    curHp = 1;
    OnPropertyChanged("CurHp");
}

void BattleRoleDataCtrl::OnRoleAddState(RoleState state, const Args& args) {
    if (state == RoleState::Hurt) {
        // Relies on the hit being the first argument, as `BattleRole::EnterHurt` passes it.
        OnRoleHurt(args.at(0).As<Ptr<DamageInfo>>());
        AudioSystem::PlayAudio("bs_r_injuried");
    } else if (state == RoleState::Death) {
        isRoleDeath = true;
        GameLog::Log("玩家死亡");
    } else if (state == RoleState::God) {
        GameLog::Log("玩家无敌");
    }
}

void BattleRoleDataCtrl::OnRoleHurt(Ptr<DamageInfo> hit) {
    StopArmorTimers();
    // `isGod` is used up by the hit it blocks. A dead role returns before the exchange, so the
    // flag is kept then.
    if (isRoleDeath || std::exchange(isGod, false)) return;
    // Runs before `damageValue` is read, so a change an entry makes to the hit still counts.
    role_->RunEntries(EntryActiveType::OnRoleHurt, {hit});

    if (hit->damageMaker.Is<CliffTrigger>()) {
        // A cliff costs half of maximum health whatever the armour: 501 gives 250. The remainder
        // returned by `CutArmor` is ignored, so the large armour damage does not spill over into
        // health.
        const int halfHp = roleProperty.r_maxHp / 2;
        CutArmor(kCliffArmorDamage);
        CutHp(static_cast<float>(halfHp));
    } else if (const float rest = CutArmor(std::trunc(hit->damageValue)); rest > 0) {
        // Reached only when armour let something through; a fully absorbed hit must not clear
        // `isFullHp` or run the `OnHpHurt` entries.
        CutHp(rest);
    }

    if (roleProperty.r_maxArmor > 0) {
        // The wait begins anew with this hit, because the previous timer was cancelled at the top.
        outBattleTimeTask_ = RunAfter(roleProperty.r_armorRevertDelay, Bind(this, &BattleRoleDataCtrl::RevertArmor));
    }
}

float BattleRoleDataCtrl::CutArmor(float damage) {
    const bool hadArmor = CurArmor > 0;
    const float rest = ChangeCurArmor(ChangeDataType::Cut, false, damage);
    // Compares before and after, so the break is reported once, when the last armour goes, and not
    // for hits on a role that had none.
    if (hadArmor && CurArmor == 0) {
        role_->RunEntries(EntryActiveType::OnArmorBreak);
        EventCenter::SendEvent(EventType::Battle, EventID::OnArmorBreak);
    }
    return rest;
}

void BattleRoleDataCtrl::CutHp(float damage) {
    // Stands here so that ordinary hits and cliffs both respect it.
    if (role_->ContainsState(RoleState::God)) return;
    ChangeCurHp(ChangeDataType::Cut, false, damage);
    if (curHp > 0) return role_->RunEntries(EntryActiveType::OnHpHurt);

    // The entries get one chance per play. Health is not checked again afterwards, so healing
    // alone does not avert death.
    if (!std::exchange(isSurvive_, true)) role_->RunEntries(EntryActiveType::OnHpZero);
    // Refused when one of those entries has made the role invulnerable.
    role_->AddStation(RoleState::Death);
}

void BattleRoleDataCtrl::RevertArmor() {
    if (roleProperty.r_armorRevert <= 0 || CurArmor >= roleProperty.r_maxArmor) return;

    const auto regenerate = Bind(this, [this] {
        // The last hit may have killed the role after the wait had begun, and a dead role must not
        // regain armour.
        if (!role_->isAlive()) return;
        // A step is a share of the maximum: 0.25 of 200 restores 50 per beat.
        AddArmorByPercent(roleProperty.r_armorRevert);
        // The timer repeats without end, so it has to cancel itself when armour is full. The next
        // hit that counts starts the cycle again.
        if (CurArmor == roleProperty.r_maxArmor) CancelTimer(revertArmorTimeTask_);
    });
    CancelTimer(revertArmorTimeTask_);
    revertArmorTimeTask_ =
        TimeTask::Allocate(kRegenerationBeat, TimeTask::kForever)->AddEndListener(regenerate).Start();
}

// Covers both stages: the wait after a hit, and the regeneration that follows it.
void BattleRoleDataCtrl::StopArmorTimers() {
    CancelTimer(outBattleTimeTask_);
    CancelTimer(revertArmorTimeTask_);
}

void BattleRoleDataCtrl::StartTimeTaskHp() {
    const auto regenerate = Bind(this, [this] {
        // Checked at every beat because the timer runs on through death and full health. The
        // figures are read afresh, so a buff on regeneration works from the next beat.
        if (role_->isAlive() && roleProperty.r_hpRevert > 0 && curHp < roleProperty.r_maxHp) {
            // `false` keeps the healing event from going out every second.
            AddHpByPercent(roleProperty.r_hpRevert, false);
        }
    });
    // Both `Init` and `ReInit` come here; without the cancel, two timers would heal side by side.
    CancelTimer(revertHpTimeTask_);
    revertHpTimeTask_ = TimeTask::Allocate(kRegenerationBeat, TimeTask::kForever)->AddEndListener(regenerate).Start();
}

}  // namespace Game
