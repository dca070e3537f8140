#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "framework/core/collections/sort_util.h"
#include "framework/ui/red_dot/red_dot_data.h"
#include "game/namespace.h"

namespace Game {

class IItemInfo;

/// B1 is the bag, B2 the backup bag.
TORVEX_ENUM(BackpackType, B1 = 0, B2 = 1);
TORVEX_ENUM(BackpackChange, Add = 0, Remove = 1);

TORVEX_ENUM(SortWeaponType, Pistol = 0, RPG = 1, ShotGun = 2, Rifle = 3);
TORVEX_ENUM(SortArmorCoreType, Foot = 0, Leg = 1, Hand = 2, Chest = 3, Head = 4);

/// The positions in `WzBackPackItem::sortBy`.
enum class BackpackSortKey { Type, Quality, Price, WeaponKind, BodyPart, CombatScore, Level, Id };

/// One stack of one item, which takes one slot of the bag. No two stacks share an item object or a guid.
class WzBackPackItem final : public Object, public ISortable {
public:
    explicit WzBackPackItem(Ptr<IItemInfo> item) : item(std::move(item)) {}

    std::string guid() const;
    /// 0 for what is no equipment.
    float combatScore() const;
    /// As they were when first read.
    std::vector<int> sortBy() const override;

    Ptr<IItemInfo> item;
    int count = 0;
    bool isSelect = false;  // for the screens
    RedDotState redDotState = RedDotState::None;

private:
    mutable std::vector<int> sortBy_;
};

/// A slot of the bag.
struct BackPackBox {
    int index = 0;
    bool isLock = false;
};

/// A slot and what a list screen shows in it.
struct WzBackPackData : Object {
    BackPackBox box;
    Ptr<WzBackPackItem> item;
};

using BackpackEntries = std::vector<Ptr<WzBackPackItem>>;

}  // namespace Game
