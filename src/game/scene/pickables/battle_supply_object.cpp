/*
 * Hands ammunition and health to the role, both from supplies that monsters drop and from those
 * that the level places. A supply is allocated from its table row, PickUpCondition decides whether
 * the role may have it, and OnPickUp applies the row's args. A dropped supply runs a recycle timer
 * from OnAllocate; a placed one counts units instead, hiding after a use and showing again when
 * its delay is over. Both kinds go back to a pool, so their timers have to stop whenever they
 * leave the scene.
 */
#include "game/scene/pickables/battle_supply_object.h"

#include "engine/base/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/events/event_center.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/ui/localization/localization_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/data/data_system.h"
#include "game/data/event_id.h"
#include "game/engagement/task_system.h"
#include "game/modes/pvp/pvp_role.h"
#include "game/monsters/monster_system.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_data_ctrl.h"
#include "game/screens/toast.h"
#include "game/startup/audio_system.h"

namespace Game {

TORVEX_TYPE(BattleSupplyObject, PickableObjectBase, subType);
TORVEX_TYPE(SceneConfigBattleSupply, BattleSupplyObject, view);
TORVEX_TYPE(BulletBox, SceneConfigBattleSupply);
TORVEX_TYPE(LifePotion, SceneConfigBattleSupply);

namespace {

constexpr char kFullSound[] = "us_zhanjinggao";

// The kind is read from the prefab name in the row, not from subType. A row whose prefab name
// contains neither "Bullet" nor "Life" gives the role nothing in OnPickUp.
bool IsAmmunition(const BattleSupplyData& row) {
    return row.prefabName.find("Bullet") != std::string::npos;
}

bool IsHealth(const BattleSupplyData& row) {
    return row.prefabName.find("Life") != std::string::npos;
}

Ref<BattleRoleDataCtrl> RoleData() {
    const Ref<BattleRole> role = BattleMediation::role;
    return role ? Ref<BattleRoleDataCtrl>(role->DataCtrl) : nullptr;
}

// A missing table counts as a missing row, so callers have one null to test.
Ptr<BattleSupplyData> FindRow(const Ptr<Table<BattleSupplyData>>& table, int id) {
    return table ? table->Where([id](const BattleSupplyData& row) { return row.ID == id; }) : nullptr;
}

}  // namespace

Ref<BattleSupplyObject> BattleSupplyObject::Allocate(int id, Vector3 pos, Vector3 angle) {
    // Dropped supplies look their row up in MonsterSystem's table, placed ones in the config table
    // of DataSystem.
    const Ptr<BattleSupplyData> row = FindRow(MonsterSystem::Instance().battleSupplyTable, id);
    if (!row) return nullptr;
    const Ref<BattleSupplyObject> supply = PoolableUtil::AllocatePrefab<BattleSupplyObject>(row->prefabName);
    supply->Init(id, row, pos, angle, 1);
    return supply;
}

void BattleSupplyObject::OnAllocate() {
    PickableObject::OnAllocate();
    // isAutoRecycle() is virtual: SceneConfigBattleSupply answers false, so the timer does not
    // start for a placed supply.
    if (isAutoRecycle()) autoRecycleTT.Start(kAutoRecycleTime, Bind(this, [this] { RecycleSelf(); }));
}

void BattleSupplyObject::OnRecycled() {
    PickableObject::OnRecycled();
    // A timer left running would recycle the object during its next use from the pool.
    autoRecycleTT.Stop();
}

void BattleSupplyObject::OnRemoved() {
    PickableObject::OnRemoved();
    autoRecycleTT.Stop();
}

void BattleSupplyObject::OnClear() {
    PickableObject::OnClear();
    autoRecycleTT.Stop();
}

bool BattleSupplyObject::PickUpCondition() {
    const Ref<BattleRoleDataCtrl> role = RoleData();
    if (!role) return false;
    // The enum name of subType decides here, while OnPickUp goes by the prefab name. A new
    // ammunition type needs "Bullet" in both, or it is judged by the role's health instead of its
    // reserve.
    if (EnumName(subType).find("Bullet") != std::string::npos) return role->CanPickUp(data->subType);
    return !role->isFullHp;
}

std::optional<PickableObjetInfo> BattleSupplyObject::OnPickUp() {
    const Ref<BattleRoleDataCtrl> role = RoleData();
    if (!role) return std::nullopt;

    // Once the supply is taken, the timer must not recycle it a second time.
    autoRecycleTT.Stop();
    if (IsAmmunition(*data)) {
        const int bullets = TypeCastEx::ToInt(data->args);
        role->PickBullet(data->subType, bullets);
        return PickableObjetInfo(data->icon, bullets, Quality::Gray);
    }
    if (IsHealth(*data)) {
        role->AddHpByPercent(TypeCastEx::ToFloat(data->args), true);
        return PickableObjetInfo(data->icon, 1, Quality::Gray);
    }
    return std::nullopt;
}

Ref<SceneConfigBattleSupply> SceneConfigBattleSupply::Allocate(int id, Vector3 pos, Vector3 angle, int count,
                                                               float delay) {
    const Ptr<BattleSupplyData> row = FindRow(DataSystem::GetConfigTable<BattleSupplyData>(), id);
    if (!row) return nullptr;
    const Ref<SceneConfigBattleSupply> supply =
        PoolableUtil::AllocatePrefab<BattleSupplyObject>(row->prefabName).As<SceneConfigBattleSupply>();
    // The prefab is allocated as the base type, so the cast yields null when it carries some other
    // kind of supply.
    if (!supply) return nullptr;
    supply->Init(id, row, pos, angle, 1);
    supply->count = count;
    supply->delay = delay;
    return supply;
}

bool SceneConfigBattleSupply::SpendUnit() {
    // Compares first, then subtracts. From 2 the calls give false and then true, leaving 0, which
    // is the value canRecycle() looks for. From 0 the first call gives false and leaves -1, and
    // further calls move away from 0, so the supply does not run out.
    return count-- == 1;
}

std::optional<PickableObjetInfo> SceneConfigBattleSupply::OnPickUp() {
    const std::optional<PickableObjetInfo> notice = BattleSupplyObject::OnPickUp();
    // After the last unit nothing is hidden here; count is then 0 and canRecycle() reports it.
    if (!SpendUnit()) HideForAWhile();
    TaskSystem::Instance().UpdateTask(TaskSubType::PickSceneSupply, {1});
    return notice;
}

void SceneConfigBattleSupply::OnPickUpByAIPlayer() {
    const Ref<PVPRole> opponent = BattleMediation::pvpRole;
    if (opponent && IsAmmunition(*data)) {
        opponent->PickBullet(data->subType, TypeCastEx::ToInt(data->args));
    } else if (opponent && IsHealth(*data) && opponent->dataCtrl && BattleMediation::role) {
        const float roleMaxHp = static_cast<float>(BattleMediation::role->DataCtrl->roleProperty.r_maxHp);
        // The opponent is healed by a share of the role's maximum health, not of its own: args of
        // 0.3 and a role with 1000 give 300.
        opponent->dataCtrl->AddHpByValue(TypeCastEx::ToFloat(data->args) * roleMaxHp);
    }
    if (SpendUnit()) {
        // This path recycles the supply itself after the last unit, and it does not advance the
        // player's task.
        RecycleSelf();
        return;
    }
    HideForAWhile();
}

void SceneConfigBattleSupply::HideForAWhile() {
    for (const Ref<SceneObject>& part : view) {
        if (part) part->SetActive(false);
    }
    // The parts in view are hidden while the owner is left alone, and picking is switched off
    // until ShowAgain runs.
    showTimeTask_.Start(delay, Bind(this, &SceneConfigBattleSupply::ShowAgain));
    SetCanPick(false);
}

void SceneConfigBattleSupply::ShowAgain() {
    // The marks of the last use are cleared before picking is allowed again, so the supply comes
    // back as one that nobody has taken.
    isPicked = false;
    isTrigged = false;
    IsRecycled = false;
    for (const Ref<SceneObject>& part : view) {
        if (part) part->SetActive(true);
    }
    Owner().SetActive(true);
    SetCanPick(true);
}

bool SceneConfigBattleSupply::MayTellAgain() {
    // With the interval of 3 seconds, refusals at 0, 1 and 3.5 seconds give messages at 0 and 3.5.
    if (triggerIntervalTimeTask.SecondsLeft() > 0) return false;
    triggerIntervalTimeTask.Start(triggerInterval());
    return true;
}

void SceneConfigBattleSupply::OnRecycled() {
    BattleSupplyObject::OnRecycled();
    showTimeTask_.Stop();
}

void SceneConfigBattleSupply::OnRemoved() {
    BattleSupplyObject::OnRemoved();
    showTimeTask_.Stop();
}

void SceneConfigBattleSupply::OnClear() {
    BattleSupplyObject::OnClear();
    showTimeTask_.Stop();
}

bool BulletBox::PickUpCondition() {
    const Ref<BattleRoleDataCtrl> role = RoleData();
    const bool canTake = role && role->CanPickUp(data->subType);
    // MayTellAgain starts the interval as a side effect, so it is asked last, after the refusal is
    // certain.
    if (!canTake && MayTellAgain()) {
        const std::string kind = LocalizationMgr::GetText(Format("{0}_type", EnumName(data->subType)));
        const std::string message = Format(LocalizationMgr::GetText("uit03"), kind);
        AudioSystem::PlayAudio(kFullSound);
        EventCenter::SendEvent(EventType::Battle, EventID::BulletFull, message);
    }
    return canTake;
}

bool LifePotion::PickUpCondition() {
    const Ref<BattleRoleDataCtrl> role = RoleData();
    if (role && !role->isFullHp) return true;
    if (MayTellAgain()) {
        // The condition handed to the toast is evaluated when it is called, so it sees the state
        // of the battle at that moment.
        Toast::ShowMsgById("uit25", 1, NotifyType::Top, NotifySubType::Red,
                           Unowned([] { return !BattleMediation::isGameEnd; }));
    }
    return false;
}

}  // namespace Game
