#pragma once

#include "game/data/config/item_data.h"
#include "game/scene/pickables/pickable_object.h"

namespace Game {

/// Something that a level's node lays out. It flies to the role that comes near, and tells the battle, which waits for
/// the key prop of a node.
class PropObject : public PickableObject<PropData, PropType, PropObject> {
public:
    /// From the pool named after the type. Nothing when the row is missing.
    static Ref<PropObject> Allocate(PropType type, int id, bool isKey, Vector3 pos, Vector3 angle);

    PickableItemType pickableItemType() const override { return PickableItemType::Prop; }
    /// Shows no notice.
    std::optional<PickableObjetInfo> OnPickUp() override;

    bool isKey = false;
};

class Chest final : public PropObject {};
class MonsterMap final : public PropObject {};
class RandomRewardPackage final : public PropObject {};

}  // namespace Game
