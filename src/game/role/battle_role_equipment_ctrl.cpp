/*
 * Queues requests to change weapon and serves them in one coroutine, so that a switch ends before
 * the next begins. A request enters through OnPlayerOperate, ServeSwitchRequests takes it out,
 * SwitchWeapon trades the weapons, and OnSwitchDone applies the new one's entries. A dry weapon or
 * a pickup does not switch by itself but sends the same SwitchWeapon operation to BattleRoleCtrl.
 * The role's states cut in: Execute and Death drop the queue, and the end of Execute or
 * Interacting takes the weapon out again.
 */
#include "game/role/battle_role_equipment_ctrl.h"

#include "framework/core/events/event_center.h"
#include "framework/core/log/game_log.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/tasks/coroutine_mgr.h"
#include "framework/ui/guide/guide_mgr.h"
#include "game/battle/battle_listener_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/controllers/battle_role_ctrl.h"
#include "game/battle/level/level_info.h"
#include "game/data/event_id.h"
#include "game/items/equipment/equipment_info.h"
#include "game/progression/player_system.h"
#include "game/progression/role/role_system.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_hand.h"
#include "game/role/entries/battle_entry_ctrl.h"
#include "game/role/weapons/melee_weapon.h"
#include "game/role/weapons/weapon4battle.h"

namespace Game {
namespace {

/// Until this guide is done the role starts empty-handed, and finds its first weapon.
constexpr int kFirstWeaponGuide = 101;

// Gives the first match in list order, or null when none passes the test, an empty list included.
template <class Test>
Ptr<Weapon4Battle> FirstWeapon(const std::vector<Ptr<Weapon4Battle>>& weapons, Test test) {
    for (const Ptr<Weapon4Battle>& weapon : weapons) {
        if (test(*weapon->basicData)) return weapon;
    }
    return nullptr;
}

void ShowMeleeWeapon(bool isShown) {
    if (BattleMediation::curMeleeWeapon) BattleMediation::curMeleeWeapon->Owner().SetActive(isShown);
}

}  // namespace

Routine BattleRoleEquipmentCtrl::Init(Ptr<LevelInfo>, Ref<IBattlePetOwner>) {
    co_await InitWeapon();
    co_await InitMeleeWeapon();
    // Registering comes after both waits, so these registrations deliver nothing while the weapon
    // list is still being filled.
    BattleListenerMgr::Instance().RegisteListener(this);
    EventCenter::AddListener(EventType::Battle, EventID::RolePickUpBullet,
                             Bind(this, &BattleRoleEquipmentCtrl::OnRolePickUpBullet));
}

Routine BattleRoleEquipmentCtrl::InitWeapon() {
    for (const Ptr<WeaponInfo>& item : RoleSystem::Instance().GetEquippedWeapon()) {
        const Ptr<Weapon4Battle> weapon = WeaponFactory::CreateWeapon4Battle(item->id, item->guid, item->entryInfo);
        if (!weapon) continue;
        // The weapon joins the list before its Init is awaited, so DisposeWeapons also reaches one
        // that is still loading.
        weapons.push_back(weapon);
        co_await weapon->Init();
    }
    GameLog::Log("角色所有武器初始化完成");
}

Routine BattleRoleEquipmentCtrl::InitMeleeWeapon() {
    BattleMediation::curMeleeWeapon = MeleeWeapon::Get(PlayerSystem::Instance().curMeleeWeaponSkin());
    ShowMeleeWeapon(false);
    co_await NextFrame();
    GameLog::Log("角色近战武器初始化完成");
}

void BattleRoleEquipmentCtrl::InitweaponProperty() {
    for (const Ptr<Weapon4Battle>& weapon : weapons) {
        weapon->InitweaponProperty();
    }
}

void BattleRoleEquipmentCtrl::ReInit(Ptr<LevelInfo>) {
    if (GuideMgr::IsGuideDone(kFirstWeaponGuide)) AutoSwitchWeapon();
    // Makes the next OnSwitchDone skip the OnSwitchWeapon entries, as handing out the starting
    // weapon is no switch by the player.
    isFirstSwitchWeapon_ = true;
    isAllowAutoSwitchWeapon = true;
}

void BattleRoleEquipmentCtrl::Dispose() {
    isFirstSwitchWeapon_ = true;
    // Must come before StopSwitching, which would otherwise finish a half-done switch by sending
    // its event and running entries during the teardown.
    isHalfSwitched_ = false;
    MeleeWeapon::Clear();
    DisposeWeapons();
    StopSwitching();
    BattleListenerMgr::Instance().UnRegisteListener(this);
    EventCenter::RemoveListener(EventType::Battle, EventID::RolePickUpBullet,
                                Bind(this, &BattleRoleEquipmentCtrl::OnRolePickUpBullet));
}

void BattleRoleEquipmentCtrl::DisposeWeapons() {
    for (const Ptr<Weapon4Battle>& weapon : weapons) {
        weapon->Dispose();
    }
}

void BattleRoleEquipmentCtrl::Pause() {
    if (currentWeapon) currentWeapon->OnPause();
}

void BattleRoleEquipmentCtrl::UnPause() {
    if (currentWeapon) currentWeapon->OnUnPause();
}

Ref<IPlayerWeapon> BattleRoleEquipmentCtrl::weapon() const {
    return currentWeapon;
}

// Tries one weapon per type, the first of that type in the list. With a dry rifle and a loaded
// shotgun it gives the shotgun; with all of them dry it gives the pistol, whose shots are not
// checked. Null means that there is no pistol either.
Ptr<Weapon4Battle> BattleRoleEquipmentCtrl::GetShootableWeapon() const {
    for (const WeaponType type : {WeaponType::Rifle, WeaponType::ShotGun, WeaponType::RPG, WeaponType::Pistol}) {
        const auto weapon = FirstWeapon(weapons, [type](const WeaponData& row) { return row.weaponType == type; });
        if (weapon && (type == WeaponType::Pistol || weapon->HasShotLeft())) return weapon;
    }
    return nullptr;
}

void BattleRoleEquipmentCtrl::TakeOut(Action callBack) {
    if (!currentWeapon) return;
    if (currentWeapon->HasShotLeft()) {
        CoroutineMgr::CreatCoroutine(currentWeapon->TakeOut(callBack));
    } else {
        AutoSwitchWeapon();
        currentWeapon->StopFire();
    }
}

void BattleRoleEquipmentCtrl::PutDown() {
    if (currentWeapon) CoroutineMgr::CreatCoroutine(currentWeapon->PutDown());
}

// No weapon is chosen here: kBestWeapon is meant to match no ID, so SwitchWeapon falls back to
// GetShootableWeapon when the request is served.
void BattleRoleEquipmentCtrl::AutoSwitchWeapon() {
    BattleRoleCtrl::Instance().DoOperate(PlayerOperate::SwitchWeapon, {kBestWeapon});
}

// A CurBulletCount() of 0 is enough to switch, even while HasShotLeft() still holds.
void BattleRoleEquipmentCtrl::TrySwitchWeapon() {
    if (currentWeapon && (!currentWeapon->HasShotLeft() || currentWeapon->CurBulletCount() == 0)) AutoSwitchWeapon();
}

void BattleRoleEquipmentCtrl::OnPlayerOperate(PlayerOperate operate, const Args& args) {
    if (operate != PlayerOperate::SwitchWeapon || role_->ContainsState(RoleState::Execute)) return;

    // The second argument may be left out and then counts as false.
    requests_.push_back({args.at(0).As<int>(), args.size() > 1 && args[1].As<bool>()});
    // Raised at once rather than when the coroutine gets to the request, so that SwitchIfDry and
    // OnRolePickUpBullet do not ask again meanwhile.
    isSwitchingWeapon = true;
    // A running task finds the new request by itself; a second one would let two switches
    // interleave.
    if (!switchTask_ || switchTask_->isStop()) switchTask_ = CoroutineMgr::CreatCoroutine(ServeSwitchRequests());
}

Routine BattleRoleEquipmentCtrl::ServeSwitchRequests() {
    while (!requests_.empty()) {
        const SwitchRequest request = requests_.front();
        // Taken out before it is served, so that requests_ holds just the later ones when
        // OnSwitchDone looks at it.
        requests_.erase(requests_.begin());
        co_await SwitchWeapon(request.weaponId, request.isShowWeapon);
    }
    // SwitchWeapon can return without reaching OnSwitchDone when it finds no target, so the flag
    // is lowered here too.
    isSwitchingWeapon = false;
    switchTask_ = nullptr;
}

Routine BattleRoleEquipmentCtrl::SwitchWeapon(int weaponId, bool isShowWeapon) {
    Ptr<Weapon4Battle> target = FirstWeapon(weapons, [weaponId](const WeaponData& row) { return row.ID == weaponId; });
    if (!target) target = GetShootableWeapon();
    if (!target) co_return;

    BattleMediation::currentInaccuracy = target->weaponView->baseInaccuracy;
    if (currentWeapon) {
        currentWeapon->Dispose();
        // A stop during this wait leaves the old weapon as the current one, because
        // isHalfSwitched_ is not yet set.
        co_await currentWeapon->PutDown();
        currentWeapon->weaponView->Owner().SetActive(false);
    }
    TakeInHand(target);
    co_await target->TakeOut();
    OnSwitchDone();
    if (!isShowWeapon) co_return;

    EventCenter::SendEvent(EventType::Battle, EventID::HideWeaponCrosshair);
    role_->AddStation(RoleState::ShowWeapon);
    // The wait keeps the next request in the queue until the hands have finished showing the
    // weapon.
    co_await WaitForSeconds(target->roleHand->ShowWeapon());
}

void BattleRoleEquipmentCtrl::TakeInHand(Ptr<Weapon4Battle> target) {
    currentWeapon = target;
    isHalfSwitched_ = true;
    target->weaponView->Owner().SetActive(true);
    BattleMediation::currentWeapon = target;
    // Each weapon brings its own arms, so the melee weapon has to move to the new right hand.
    GameObjectEx::SetParentZero(BattleMediation::curMeleeWeapon->Owner(), target->roleHand->rightHand);
    EventCenter::SendEvent(EventType::Battle, EventID::SwitchWeaponStart, target->basicData->weaponType);
}

void BattleRoleEquipmentCtrl::OnSwitchDone() {
    isHalfSwitched_ = false;
    isSwitchingWeapon = !requests_.empty();
    EventCenter::SendEvent(EventType::Battle, EventID::SwitchWeaponDone);
    role_->entryCtrl->UpdateWeaponEntry(currentWeapon->weaponInfo);
    // The exchange reads the flag and clears it in one go: the first switch reads true and runs no
    // entries, the second reads false and runs them.
    if (!std::exchange(isFirstSwitchWeapon_, false)) role_->RunEntries(EntryActiveType::OnSwitchWeapon);
}

void BattleRoleEquipmentCtrl::StopSwitching() {
    if (switchTask_) switchTask_->Dispose();
    switchTask_ = nullptr;
    requests_.clear();
    isSwitchingWeapon = false;
    // The new weapon is already in hand, so the switch is completed rather than undone. The queue
    // is empty by now, which makes OnSwitchDone leave isSwitchingWeapon false.
    if (isHalfSwitched_) OnSwitchDone();
}

void BattleRoleEquipmentCtrl::OnRoleAddState(RoleState state, const Args&) {
    if (state == RoleState::Interacting) {
        // A switch under way goes on during an interaction, unlike in Execute and Death.
        HideWeaponModel();
    } else if (state == RoleState::Execute) {
        StopSwitching();
        ShowMeleeWeapon(true);
        HideWeaponModel();
    } else if (state == RoleState::Death) {
        StopSwitching();
        DisposeWeapons();
    }
}

void BattleRoleEquipmentCtrl::OnRoleRemoveState(RoleState state, const Args&) {
    if (state == RoleState::Execute) ShowMeleeWeapon(false);
    if (state == RoleState::Execute || state == RoleState::Interacting) TakeOut();
}

void BattleRoleEquipmentCtrl::HideWeaponModel() const {
    if (currentWeapon && currentWeapon->weaponView) currentWeapon->weaponView->weaponTrans->SetActive(false);
}

void BattleRoleEquipmentCtrl::OnWeaponAddState(WeaponState state, Weapon4Battle&, const Args&) {
    SwitchIfDry(state);
}

void BattleRoleEquipmentCtrl::OnWeaponRemoveState(WeaponState state, Weapon4Battle&, const Args&) {
    SwitchIfDry(state);
}

// Called both when Shoot begins and when it ends, so a last shot is noticed either way.
void BattleRoleEquipmentCtrl::SwitchIfDry(WeaponState state) {
    if (state != WeaponState::Shoot || isSwitchingWeapon || !currentWeapon || currentWeapon->HasShotLeft()) return;
    // Stopping ends the shot and so leads here again, by which time the switch has been asked for.
    AutoSwitchWeapon();
    currentWeapon->StopFire();
}

void BattleRoleEquipmentCtrl::OnRolePickUpBullet(BulletType, int) {
    if (!isAllowAutoSwitchWeapon || isSwitchingWeapon || !currentWeapon) return;
    // A pistol in hand is the fallback, so a pickup is a chance to return to a better weapon: if
    // the rifle now has a shot, GetShootableWeapon picks it.
    if (!currentWeapon->HasShotLeft() || currentWeapon->basicData->weaponType == WeaponType::Pistol) AutoSwitchWeapon();
}

}  // namespace Game
