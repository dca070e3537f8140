/*
 * Carries a pooled pickable from its placement to its collection and back to the pool. OnFrame
 * looks for an automatic collector in range and hands it to TryFly2Target, which either finishes
 * at once or starts a follow tween that ends in FinishPickUp. There the effect is applied, a
 * notice may be sent and the object may be recycled. The flags isTrigged, isPicked and canPick_
 * gate these steps and are reset by OnAllocate, so a subclass that overrides it has to call the
 * base version. The factory at the end picks the concrete kind from a drop type and, for items,
 * from the config row.
 */
#include "game/scene/pickables/pickable_object.h"

#include <algorithm>

#include "engine/core/reflection.h"
#include "engine/physics/rigid_body.h"
#include "framework/core/events/event_center.h"
#include "framework/core/log/game_log.h"
#include "framework/core/scene/flight.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/resources/loading/object_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/data/config/item_data.h"
#include "game/data/data_system.h"
#include "game/data/event_id.h"
#include "game/scene/pickables/battle_supply_object.h"
#include "game/scene/pickables/item_collector.h"
#include "game/scene/pickables/monster_drop_objects.h"
#include "game/startup/audio_system.h"

namespace Game {

TORVEX_TYPE(PickableObjectBase, IPrefabPoolable, followSpeed, pickUpSound);

void PickableObjectBase::OnCreated() {
    body_ = Owner().GetComponent<RigidBody>();
}

void PickableObjectBase::SetPlace(int rowId, Vector3 pos, Vector3 angle, int units) {
    id = rowId;
    Owner().SetPosition(pos);
    Owner().SetLocalEulerAngles(angle);
    count = units;
}

// Clears what the last use left behind, including the isPicked that OnRemoved sets. With a
// triggerDelay of 0 the object can be taken at once; with 1, canPick_ stays false until the timer
// fires a second later.
void PickableObjectBase::OnAllocate() {
    IPrefabPoolable::OnAllocate();
    Owner().SetActive(true);
    isTrigged = false;
    isPicked = false;
    canPick_ = false;
    if (triggerDelay() < 1) {
        canPick_ = true;
    } else {
        timeTask.Start(static_cast<float>(triggerDelay()), Bind(this, [this] { canPick_ = true; }));
    }
}

void PickableObjectBase::OnFrame() {
    if (isPicked || IsRecycled || BattleMediation::collectors.empty()) return;

    const Vector3 position = Owner().Position();
    // Iterates over a copy, because a kind that does not fly finishes its pick-up inside this
    // loop, and code run from there may change the collector list.
    for (const Ref<IItemCollector>& collector : std::vector(BattleMediation::collectors)) {
        if (!collector || !collector->isAutoCollector()) continue;
        const Ref<SceneObject> point = collector->collectPoint();
        if (!point) continue;

        const float distance = glm::distance(point->Position(), position);
        const CollectorType type = collector->collectorType();
        // The two enums are compared by number, so their values must stay aligned: an Item
        // pickable, value 1, suits a collector type of value 1 or ALL.
        const bool matches =
            type == CollectorType::ALL || static_cast<int>(type) == static_cast<int>(pickableItemType());
        if (distance <= collector->collectDistance() && matches && canPick_ && PickUpCondition()) {
            // The loop does not stop here. A later collector in range also calls TryFly2Target,
            // which returns false while isTrigged is set, so the first match in list order wins,
            // not the nearest.
            isPicked = true;
            TryFly2Target(collector);
        }
    }
}

// Starts a pick-up once per use; isTrigged turns away repeated calls. A null collector still sets
// the flag and gives true, but nothing is picked up.
bool PickableObjectBase::TryFly2Target(Ref<IItemCollector> collector) {
    if (isTrigged) return false;
    isTrigged = true;
    if (!collector) return true;

    OnReadyPickUp();
    if (!isFly()) {
        FinishPickUp();
        return true;
    }
    OnObjFlyColorFade();
    KillFlight();
    followTween_ = TransformEx::DoFollow(&Owner(), collector->collectPoint(), followSpeed);
    // The id is what KillFlight passes to FollowTween::Kill, so it must remain this object.
    followTween_->SetID(this).SetUpdate(false).OnComplete(Bind(this, &PickableObjectBase::FinishPickUp));
    return true;
}

void PickableObjectBase::OnReadyPickUp() {
    AudioSystem::PlayAudio(pickUpSound);
}

// Runs at the end of the flight, or directly for a kind that does not fly. OnPickUp is called even
// when tips are off, since it applies the effect as well as describing it. The event goes out
// before TryRecycle, while the object is still in use.
void PickableObjectBase::FinishPickUp() {
    followTween_ = nullptr;
    const std::optional<PickableObjetInfo> notice = OnPickUp();
    if (isTipsOnPickUp() && notice) EventCenter::SendEvent(EventType::Battle, EventID::PickUpSomething, *notice);
    TryRecycle();
}

void PickableObjectBase::TryRecycle() {
    if (canRecycle()) RecycleSelf();
}

void PickableObjectBase::KillFlight() {
    if (followTween_) followTween_->Kill(false);
    FollowTween::Kill(this);
    followTween_ = nullptr;
}

// Stops the timer and the flight so that neither calls back into an object lying in the pool,
// where it could open or finish a pick-up belonging to the next use.
void PickableObjectBase::OnRecycled() {
    IPrefabPoolable::OnRecycled();
    Owner().SetParent(CommonSceneObjects::Instance().MTempMemoryTrans());
    KillFlight();
    timeTask.Stop();
    IsRecycled = true;
    Owner().SetActive(false);
}

void PickableObjectBase::OnRemoved() {
    timeTask.Stop();
    KillFlight();
    // Makes OnFrame return early from now on.
    isPicked = true;
}

void PickableObjectBase::FreezeBody() {
    if (!body_) return;
    body_->Freeze(Vector3(1), Vector3(1));
    body_->SetUseGravity(false);
}

void PickableObjectBase::ReleaseBody() {
    if (!body_) return;
    body_->Freeze(Vector3(0), Vector3(0));
    body_->SetUseGravity(true);
}

namespace {

void LogNoKind(DropType dropType, int id) {
    GameLog::LogErrorFormat("没有找到掉落类型dropType = {0}，ID = {1}的物品 检查数据库配置！", dropType, id);
}

template <class Kind>
Ref<IPickableObject> AllocateDrop(int id, Vector3 pos, Vector3 angle, int count) {
    const Ref<Kind> drop = Kind::Allocate(id, pos, angle, count);
    // Written on each allocation because the base OnAllocate does not reset it.
    if (drop) drop->isMonsterDrop = false;
    return drop;
}

Ref<IPickableObject> AllocateItem(int id, Vector3 pos, Vector3 angle, const Args& args) {
    const Ptr<ItemData> row =
        DataSystem::GetConfigTable<ItemData>()->Where([id](const ItemData& item) { return item.ID == id; });
    if (!row) {
        GameLog::LogErrorFormat("没有找到ID={0}的物品 检查数据库配置！", id);
        return nullptr;
    }
    // Missing, zero or negative counts become 1. Only materials use the result: an argument of 5
    // gives a stack of 5 materials, but a single weapon.
    const int count = std::max(1, args.empty() ? 1 : TypeCastEx::ToInt(args[0]));
    switch (row->type) {
        case ItemType::Material:
            return AllocateDrop<MonsterDropObj_Material>(id, pos, angle, count);
        case ItemType::ArmorCore:
            return AllocateDrop<MonsterDropObj_ArmorCore>(id, pos, angle, 1);
        case ItemType::Weapon:
            return AllocateDrop<MonsterDropObj_Weapon>(id, pos, angle, 1);
        case ItemType::DealChest:
            return AllocateDrop<MonsterDropObj_DealChest>(id, pos, angle, 1);
        case ItemType::Consumables:
            return AllocateDrop<MonsterDropObj_Consumables>(id, pos, angle, 1);
        default:
            LogNoKind(DropType::Item, id);
            return nullptr;
    }
}

}  // namespace

Ref<IPickableObject> PickableObjFactory::Allocate(DropType dropType, int id, Vector3 pos, Vector3 angle,
                                                  const Args& args) {
    if (dropType == DropType::SceneConfigBattleSupply) {
        // Here a missing count is passed on as 0, unlike the minimum of 1 for items.
        const int count = args.empty() ? 0 : TypeCastEx::ToInt(args[0]);
        const float delay = args.size() > 1 ? TypeCastEx::ToFloat(args[1]) : 0;
        const Ref<SceneConfigBattleSupply> supply = SceneConfigBattleSupply::Allocate(id, pos, angle, count, delay);
        if (supply) supply->isMonsterDrop = false;
        return supply;
    }
    if (dropType == DropType::BattleSupply) {
        const Ref<BattleSupplyObject> supply = BattleSupplyObject::Allocate(id, pos, angle);
        if (supply) supply->isMonsterDrop = true;
        return supply;
    }
    if (dropType == DropType::Item) return AllocateItem(id, pos, angle, args);
    LogNoKind(dropType, id);
    return nullptr;
}

}  // namespace Game
