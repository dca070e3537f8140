/*
 * Allocates level props from their config rows and reports their collection as a GetProp event
 * instead of a pick-up notice.
 */
#include "game/scene/pickables/prop_object.h"

#include "engine/core/reflection.h"
#include "framework/core/events/event_center.h"
#include "game/data/data_system.h"
#include "game/data/event_id.h"

namespace Game {

TORVEX_TYPE(PropObject, PickableObjectBase, subType);
TORVEX_TYPE(Chest, PropObject);
TORVEX_TYPE(MonsterMap, PropObject);
TORVEX_TYPE(RandomRewardPackage, PropObject);

Ref<PropObject> PropObject::Allocate(PropType type, int id, bool isKey, Vector3 pos, Vector3 angle) {
    const Ptr<PropData> row =
        DataSystem::GetConfigTable<PropData>()->Where([id](const PropData& prop) { return prop.ID == id; });
    // Checked before a prefab is taken, so an unknown id costs no pooled object.
    if (!row) return nullptr;
    const Ref<PropObject> prop = PoolableUtil::AllocatePrefab<PropObject>(type);
    // Set on each allocation, so a reused prop does not keep the previous value.
    prop->isKey = isKey;
    prop->Init(id, row, pos, angle, 1);
    return prop;
}

std::optional<PickableObjetInfo> PropObject::OnPickUp() {
    // The node task that waits for a key prop hears of it here.
    EventCenter::SendEvent(EventType::Battle, EventID::GetProp, Ref<PropObject>(this));
    // An empty result keeps FinishPickUp from sending PickUpSomething.
    return std::nullopt;
}

}  // namespace Game
