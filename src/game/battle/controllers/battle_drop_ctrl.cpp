/*
 * Searches the pools of dropped objects for a supply within reach, and empties those pools at
 * restart and at exit, so that no drop is carried from one play into the next.
 */
#include "game/battle/controllers/battle_drop_ctrl.h"

#include "framework/core/pools/poolable_util.h"
#include "game/scene/pickables/battle_supply_object.h"
#include "game/scene/pickables/monster_drop_objects.h"

namespace Game {
namespace {

constexpr float kSearchRadius = 200;

// Runs once for each listed type, as each has its own pool; a new kind of drop must join the list
// in RecycleAllDrop.
template <class... Kinds>
void RecycleAllOf() {
    (IPoolableExtension::RecycleAllItem(PoolableUtil::GetPoolList<Kinds>()), ...);
}

}  // namespace

Ref<IPickableObject> BattleDropCtrl::GetNearPickableObject(const SceneObject& transform) const {
    Ref<IPickableObject> nearest;
    // The radius is the first distance to beat, so a supply at exactly 200 is ignored. Of two at
    // 40, the first found wins.
    float nearestDistance = kSearchRadius;
    for (const Ref<IPickableObject> supply : PoolableUtil::GetPoolList<BattleSupplyObject>()) {
        if (supply->pickableItemType() != PickableItemType::BattleSupply || !supply->canPick()) continue;

        const float distance = glm::distance(supply->location()->Position(), transform.Position());
        if (distance < nearestDistance) {
            nearest = supply;
            nearestDistance = distance;
        }
    }
    return nearest;
}

void BattleDropCtrl::RecycleAllDrop() {
    RecycleAllOf<MonsterDropObj_Consumables, MonsterDropObj_Weapon, MonsterDropObj_DealChest, MonsterDropObj_ArmorCore,
                 MonsterDropObj_Material, BattleSupplyObject>();
}

void BattleDropCtrl::OnRestart() {
    RecycleAllDrop();
    RestartDone(true);
}

void BattleDropCtrl::OnExit() {
    BattleCtrl::OnExit();
    RecycleAllDrop();
}

}  // namespace Game
