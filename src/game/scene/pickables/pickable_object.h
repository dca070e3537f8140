#pragma once

#include <optional>
#include <string>
#include "framework/core/pools/prefab_poolable.h"
#include "game/data/enums/item_enums.h"

namespace Game {

TORVEX_ENUM(PickableItemType, BattleSupply = 0, Item = 1, Currency = 2, EXP = 3, Prop = 4, SceneBattleSupply = 5);

/// The notice of one pick-up.
struct PickableObjetInfo {
    std::string icon;
    int count = 0;
    Quality quality = Quality::Gray;
};

/// Something that lies on the ground to be picked up.
class IPickableObject {
public:
    virtual PickableItemType pickableItemType() const {
        return PickableItemType::BattleSupply;
    }  // PENDING(IPickableObject)
    virtual Ref<SceneObject> location() const { return nullptr; }                 // PENDING(IPickableObject)
    virtual bool canPick() const { return false; }                                // PENDING(IPickableObject)
    virtual std::optional<PickableObjetInfo> OnPickUp() { return std::nullopt; }  // PENDING(IPickableObject)

protected:
    ~IPickableObject() = default;
};

class PickableObjFactory {
public:
    // PENDING(PickableObjFactory)
    static Ref<IPickableObject> Allocate(DropType dropType, int id, Vector3 pos, Vector3 angle, const Args& args) {
        return nullptr;
    }
};

}  // namespace Game
