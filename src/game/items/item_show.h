#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/core/collections/sort_util.h"
#include "framework/data/sql_data.h"
#include "game/data/enums/item_enums.h"

namespace Engine {
class Sprite;
}

namespace Game {

class IItemInfo;
class ItemShow_Item;

/// One row of a reward, a cost, a drop or a chest's content, as the player sees it.
class ItemShow : public Object, public ISortable {
public:
    ItemShow(ItemShowType itemShowType, Quality quality, bool isRandomGet, std::string name, std::string icon,
             std::string describe, int count);

    static Ptr<ItemShow> CreateItemShowByGold(int count);
    static Ptr<ItemShow> CreateItemShowBySoul(int count);
    static Ptr<ItemShow> CreateItemShowByMithrilOre(int count);
    static Ptr<ItemShow> CreateItemShowByMedal(int count);
    static Ptr<ItemShow> CreateItemShowByExp(int count);
    static Ptr<ItemShow> CreateItemShowByDivineSkillPoint(int count);
    static Ptr<ItemShow> CreateItemShowByVipCount(int count);
    static Ptr<ItemShow> CreateItemShowByPVPRoadCount(int count);
    static Ptr<ItemShow> CreateItemShowByRankListScore(int count);
    static Ptr<ItemShow> CreateItemShowByAlloyCount(int count);
    /// With the texts and the icon of that type's ItemShowData row, or with none when the row is missing.
    static Ptr<ItemShow> CreateItemShowByType(ItemShowType type, Quality quality, int count);
    static Ptr<ItemShow_Item> CreateItemShowByItem(const Ptr<IItemInfo>& itemInfo, int count);
    static Ptr<ItemShow_Item> CreateItemShowByItem(const Ptr<IItemInfo>& itemInfo, std::string icon,
                                                   std::string describe, std::string name, int count);

    void AddCount(int addCount) { count += addCount; }
    Ptr<Sprite> GetSprite() const;
    /// The quality, as it was when first read.
    std::vector<int> sortBy() const override;

    ItemShowType itemShowType;
    Quality quality;
    bool isRandomGet;
    std::string name;  // text key
    std::string icon;
    std::string describe;  // text key
    int count;
    /// The SkinData or PetSkinData of a skin's row.
    Ptr<SQLData> itemShowData;

private:
    mutable std::optional<int> sortKey_;
};

/// A row that shows an item.
class ItemShow_Item final : public ItemShow {
public:
    ItemShow_Item(ItemShowType itemShowType, Ptr<IItemInfo> itemInfo, Quality quality, bool isRandomGet,
                  std::string name, std::string icon, std::string describe, int count);

    Ptr<IItemInfo> itemInfo;
};

using ItemShows = std::vector<Ptr<ItemShow>>;

}  // namespace Game
