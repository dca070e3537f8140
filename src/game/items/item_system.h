#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/ordered_map.h"
#include "engine/core/callback.h"
#include "framework/core/services/singleton.h"
#include "game/items/item_info.h"
#include "game/items/item_show.h"
#include "game/items/need_consumed_items.h"

namespace Game {

class DealChestInfo;
struct PetIntensifyData;

/// Knows every item, and makes item objects, drops and costs. Every call makes new objects.
class ItemSystem final : public Singleton<ItemSystem> {
public:
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;

    static Color GetColorByQuality(Quality quality);
    /// Null, after an error line, for an unknown id.
    Ptr<ItemData> GetItemDataById(int id) const;
    /// The same without the error line.
    Ptr<ItemData> FindItemData(int id) const;
    std::vector<Ptr<ItemData>> GetItemDataByTypeAndQuality(ItemType itemType, Quality quality) const;

    /// A new piece, or with a guid the piece of that bag row. Null for an unknown id.
    Ptr<IItemInfo> CreateItemInfo(int id, const std::string& guid = "") const;
    /// Null also when the item is no `T`.
    template <class T>
    Ptr<T> CreateItemInfo(int id) const {
        return CreateItemInfo(id).As<T>();
    }
    /// A worn weapon or armour core; null for any other item.
    Ptr<IItemInfo> CreateItemInfo(int id, const std::string& guid, const std::string& entryInfo) const;

    /// Draws one item id with its count; none from a package that is missing or empty.
    OrderedMap<int, int> GetDropItemsByDropPackageId(int packageId) const;
    /// The callback runs once the item is in the bag, and before the currencies are paid; all of it is one write. The
    /// chest is used up only when it is an object of the bag, so one that has just been bought leaves those in the bag
    /// alone. A chest whose row is damaged is refused with an error: it gives nothing, is not used up, and the callback
    /// does not run.
    void OpenDealChest(Ptr<DealChestInfo> dealChestInfo, const Callback<void(const ItemShows&)>& callBack = nullptr);
    /// Moves the weapons that follow the player's level, worn or in the bag, to that level. True when any moved.
    bool TryLevelUpEquipments();

    /// `config` is an item cost list.
    Ptr<NeedConsumedItems> GetNeedItems(std::string_view config, int gold, int soul, int mithrilOre) const;
    Ptr<NeedConsumedItems> GetNeedItems(const PetIntensifyData& petIntensifyData, bool isCostGold,
                                        bool isCostSoul) const;

    /// Merges and orders the rows of a result list, and drops the kinds that it does not show.
    static ItemShows SetSpecialList(const ItemShows& itemShows);

private:
    Ptr<IItemInfo> DrawChestItem(int chestId, const std::vector<int>& packageIds) const;

    std::unordered_map<int, Ptr<ItemData>> datas_;
};

}  // namespace Game
