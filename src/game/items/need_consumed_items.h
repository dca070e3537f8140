#pragma once

#include <string_view>
#include <vector>

#include "engine/base/ordered_map.h"
#include "engine/core/object.h"
#include "game/data/enums/item_enums.h"

namespace Game {

class IItemInfo;
class ItemShow;

/// What an upgrade takes from the player. `ItemSystem::GetNeedItems` builds one, and it is paid once.
class NeedConsumedItems final : public Object {
public:
    /// Adds the items of a list of "id_count". An unknown item makes the cost one that cannot be paid.
    void AddItems(std::string_view config, char separator);

    /// The ids keep the order in which they first occur.
    OrderedMap<int, std::vector<Ptr<IItemInfo>>> GetItemInfosDic() const;
    /// A row for each item, then one for the gold. A cost without items has no rows at all.
    std::vector<Ptr<ItemShow>> GetItemShow() const;

    bool IsItemsEnough() const;
    bool IsQualityEnough() const;
    bool IsGoldEnough() const;
    bool IsSoulEnough() const;
    bool IsMithrilOreEnough() const;
    /// Pays all of it or nothing. `qualityInfos` is part of it only when it is not paid by id.
    bool TryConsumeItems(bool isCostById = true);

    /// One element for each unit; the units of one entry share an object.
    std::vector<Ptr<IItemInfo>> itemInfos;
    /// How many materials of each quality, whichever those are.
    OrderedMap<Quality, int> qualityInfos;
    int gold = 0;
    int soul = 0;
    int mithrilOre = 0;

private:
    /// The log line for the first thing that is short; empty when all is there.
    std::string_view FindShortage(bool isCostById) const;
    void PickMaterialsByQuality();

    bool hasUnknownItem_ = false;
};

}  // namespace Game
