/*
 * Keeps the role's ammunition during a battle, as one stock for each bullet type that the equipped
 * weapons use. Shots and pickups both find their stock by type, change its count between 0 and a
 * maximum taken from the role's current figures, and then report "BulletInfo" as changed.
 * InitBulletInfo has to build the stocks before the other calls can have an effect on them.
 */
#include <algorithm>
#include <cstdint>
#include <limits>

#include "framework/core/events/event_center.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/controllers/battle_role_ctrl.h"
#include "game/data/data_system.h"
#include "game/data/event_id.h"
#include "game/items/equipment/equipment_info.h"
#include "game/progression/role/role_system.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_data_ctrl.h"
#include "game/role/weapons/weapon4battle.h"

namespace Game {
namespace {

constexpr int kRocketPerkFactor = 3;
constexpr int kFullRefill = 1'000'000;

}  // namespace

BattleBulletsInfo::BattleBulletsInfo(BulletType bulletType)
    : bulletType(bulletType),
      bulletData(DataSystem::GetConfigTable<BulletData>()->Where(
          [bulletType](const BulletData& row) { return row.bulletType == bulletType; })) {}

// The maximum is read anew on each call, so it follows changes to the role's figures during the
// battle. It needs BattleMediation::role to be set. With isRPGBulletAdd, a rocket figure of 4
// gives 12.
int BattleBulletsInfo::GetMaxCount() const {
    const RoleChangableProperty& figures = BattleMediation::role->DataCtrl->roleProperty;
    switch (bulletType) {
        case BulletType::Normal:
            return figures.r_bulletNormalMaxCount;
        case BulletType::Shrapnel:
            return figures.r_bulletShrapnelMaxCount;
        case BulletType::Rocket:
            return figures.r_bulletRocketMaxCount * (BattleRoleCtrl::Instance().isRPGBulletAdd ? kRocketPerkFactor : 1);
        case BulletType::EnergyBattery:
            return figures.r_bulletEnergyBatteryMaxCount;
        default:
            return std::numeric_limits<int>::max();
    }
}

void BattleBulletsInfo::Cost(int count) {
    // A shot that costs more than is left empties the stock: 3 left at a cost of 5 gives 0.
    curCount = std::max(curCount - count, 0);
}

void BattleBulletsInfo::Pick(int count) {
    // The sum is formed in 64 bits because the maximum can be the largest int, where an int sum
    // could overflow before being capped.
    curCount = static_cast<int>(std::min<std::int64_t>(std::int64_t{curCount} + count, GetMaxCount()));
}

void BattleRoleDataCtrl::InitBulletInfo() {
    battleBulletsInfos.clear();
    for (const Ptr<WeaponInfo>& weapon : RoleSystem::Instance().GetEquippedWeapon()) {
        const BulletType kind = weapon->basicData->bulletType;
        // Weapons with the same bullet type share one stock.
        if (!FindStock(kind)) battleBulletsInfos.push_back(New<BattleBulletsInfo>(kind));
    }
    // Sorting by type makes the order independent of which weapon sits in which slot.
    std::ranges::sort(battleBulletsInfos, {}, [](const Ptr<BattleBulletsInfo>& stock) { return stock->bulletType; });
}

void BattleRoleDataCtrl::ResetBulletInfo() {
    for (const Ptr<BattleBulletsInfo>& stock : battleBulletsInfos) {
        stock->Reset();
    }
    OnPropertyChanged("BulletInfo");
}

void BattleRoleDataCtrl::OnWeaponAddState(WeaponState state, Weapon4Battle& sender, const Args&) {
    if (state == WeaponState::Shoot) CostBullet(sender.basicData->bulletType, sender.basicData->costBulletCount);
}

void BattleRoleDataCtrl::CostBullet(BulletType bulletType, int count) {
    // A free shot still goes through the rest with a count of 0, so OnFire entries run for it as
    // well.
    if (bulletType == BulletType::Normal && BattleRoleCtrl::Instance().isNoCostRifleBullet) count = 0;
    if (const Ptr<BattleBulletsInfo> stock = FindStock(bulletType)) stock->Cost(count);
    // Counts the full cost, even when the stock held less or there is none for this type.
    curCostBullet += count;
    role_->RunEntries(EntryActiveType::OnFire);
    OnPropertyChanged("BulletInfo");
}

void BattleRoleDataCtrl::PickBullet(BulletType bulletType, int count) {
    const Ptr<BattleBulletsInfo> stock = FindStock(bulletType);
    if (!stock || stock->IsFull()) return;

    stock->Pick(count);
    OnPropertyChanged("BulletInfo");
    // The event carries the count offered, not the amount that fitted: 30 picked up at 95 of 100
    // fills the stock to 100 and reports 30.
    EventCenter::SendEvent(EventType::Battle, EventID::RolePickUpBullet, bulletType, count);
}

void BattleRoleDataCtrl::RevertBulletMax() {
    for (const BulletType kind : {BulletType::Normal, BulletType::Shrapnel, BulletType::Rocket}) {
        // Relies on Pick to cap the count. Types that are full or not carried are skipped, and
        // each of the others sends its own pickup event.
        PickBullet(kind, kFullRefill);
    }
}

bool BattleRoleDataCtrl::CanPickUp(BulletType bulletType) const {
    // Without a stock both sides are 0, so ammunition for a weapon that is not equipped cannot be
    // picked up.
    return GetLeftBulletCount(bulletType) < GetMaxBulletCount(bulletType);
}

int BattleRoleDataCtrl::GetLeftBulletCount(BulletType bulletType) const {
    const Ptr<BattleBulletsInfo> stock = FindStock(bulletType);
    return stock ? stock->curCount : 0;
}

int BattleRoleDataCtrl::GetMaxBulletCount(BulletType bulletType) const {
    const Ptr<BattleBulletsInfo> stock = FindStock(bulletType);
    return stock ? stock->GetMaxCount() : 0;
}

Ptr<BattleBulletsInfo> BattleRoleDataCtrl::FindStock(BulletType bulletType) const {
    for (const Ptr<BattleBulletsInfo>& stock : battleBulletsInfos) {
        if (stock->bulletType == bulletType) return stock;
    }
    return nullptr;
}

}  // namespace Game
