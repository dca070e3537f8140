/*
 * Builds the rows that show rewards, costs and drops, from three sources. Gold, soul, mithril ore
 * and medals take their texts and icon from CurrencySystem, the other counted types from the
 * ItemShowData table, and items from their own IItemInfo. The first two paths meet in CountedRow,
 * which copes with a missing source row. The item path makes an ItemShow_Item, which also keeps
 * the item.
 */
#include "game/items/item_show.h"

#include "framework/ui/pictures/sprite_atlas_system.h"
#include "game/data/currency_system.h"
#include "game/items/item_info.h"

namespace Game {
namespace {

/// `look` is a CurrencyData or an ItemShowData row, or null.
Ptr<ItemShow> CountedRow(ItemShowType type, Quality quality, const auto& look, int count) {
    // Without a source row the texts and the icon stay empty, but the type, the quality and the
    // count are still carried.
    if (!look) return New<ItemShow>(type, quality, false, "", "", "", count);
    return New<ItemShow>(type, quality, false, look->name, look->icon, look->describe, count);
}

Ptr<ItemShow> CurrencyRow(ItemShowType type, Quality quality, CurrencyType currency, int count) {
    return CountedRow(type, quality, CurrencySystem::Instance().GetCurrencyData(currency), count);
}

}  // namespace

// Inside the initialisers the bare names mean the parameters, not the members, so each string is
// moved from its argument. itemShowData is not set here, and a row that needs it has to be given
// it afterwards.
ItemShow::ItemShow(ItemShowType itemShowType, Quality quality, bool isRandomGet, std::string name, std::string icon,
                   std::string describe, int count)
    : itemShowType(itemShowType),
      quality(quality),
      isRandomGet(isRandomGet),
      name(std::move(name)),
      icon(std::move(icon)),
      describe(std::move(describe)),
      count(count) {}

ItemShow_Item::ItemShow_Item(ItemShowType itemShowType, Ptr<IItemInfo> itemInfo, Quality quality, bool isRandomGet,
                             std::string name, std::string icon, std::string describe, int count)
    : ItemShow(itemShowType, quality, isRandomGet, std::move(name), std::move(icon), std::move(describe), count),
      itemInfo(std::move(itemInfo)) {}

Ptr<ItemShow> ItemShow::CreateItemShowByGold(int count) {
    return CurrencyRow(ItemShowType::Gold, Quality::Blue, CurrencyType::DemonGold, count);
}

Ptr<ItemShow> ItemShow::CreateItemShowBySoul(int count) {
    return CurrencyRow(ItemShowType::Soul, Quality::Orange, CurrencyType::SoulFragment, count);
}

Ptr<ItemShow> ItemShow::CreateItemShowByMithrilOre(int count) {
    return CurrencyRow(ItemShowType::MithrilOre, Quality::Orange, CurrencyType::MithrilOre, count);
}

Ptr<ItemShow> ItemShow::CreateItemShowByMedal(int count) {
    return CurrencyRow(ItemShowType::Medal, Quality::Purple, CurrencyType::Medal, count);
}

Ptr<ItemShow> ItemShow::CreateItemShowByExp(int count) {
    return CreateItemShowByType(ItemShowType::Exp, Quality::Green, count);
}

Ptr<ItemShow> ItemShow::CreateItemShowByDivineSkillPoint(int count) {
    return CreateItemShowByType(ItemShowType::DivineSkillPoint, Quality::Purple, count);
}

Ptr<ItemShow> ItemShow::CreateItemShowByVipCount(int count) {
    return CreateItemShowByType(ItemShowType::VipCount, Quality::Orange, count);
}

Ptr<ItemShow> ItemShow::CreateItemShowByPVPRoadCount(int count) {
    return CreateItemShowByType(ItemShowType::PVPRoadCount, Quality::Purple, count);
}

Ptr<ItemShow> ItemShow::CreateItemShowByRankListScore(int count) {
    return CreateItemShowByType(ItemShowType::RankListScore, Quality::Purple, count);
}

Ptr<ItemShow> ItemShow::CreateItemShowByAlloyCount(int count) {
    return CreateItemShowByType(ItemShowType::Alloy, Quality::Orange, count);
}

Ptr<ItemShow> ItemShow::CreateItemShowByType(ItemShowType type, Quality quality, int count) {
    // The row is searched by type, so a new counted type needs an ItemShowData row before it can
    // show a text or an icon.
    const auto look =
        DataSystem::GetConfigTable<ItemShowData>()->Where([type](const ItemShowData& row) { return row.type == type; });
    return CountedRow(type, quality, look, count);
}

// Takes the texts and the icon from the item. The overload below lets a caller replace them, while
// the type, the quality and the random mark still come from the item.
Ptr<ItemShow_Item> ItemShow::CreateItemShowByItem(const Ptr<IItemInfo>& itemInfo, int count) {
    return CreateItemShowByItem(itemInfo, itemInfo->icon(), itemInfo->describe(), itemInfo->name(), count);
}

Ptr<ItemShow_Item> ItemShow::CreateItemShowByItem(const Ptr<IItemInfo>& itemInfo, std::string icon,
                                                  std::string describe, std::string name, int count) {
    // An experience package has no show type of its name, and comes out as Gold.
    const auto type = ToEnum<ItemShowType>(EnumName(itemInfo->type()));
    // The parameters arrive as icon, describe, name, but the constructor wants name, icon,
    // describe. All three are strings, so a swapped pair would still compile.
    return New<ItemShow_Item>(type, itemInfo, itemInfo->quality(), itemInfo->isRandomGet, std::move(name),
                              std::move(icon), std::move(describe), count);
}

Ptr<Sprite> ItemShow::GetSprite() const {
    return SpriteAtlasSystem::Instance().GetSprite(icon);
}

std::vector<int> ItemShow::sortBy() const {
    // The key is kept after the first call, so a quality changed later does not move the row in a
    // new sort.
    if (!sortKey_) sortKey_ = ToInt(quality);
    return {*sortKey_};
}

}  // namespace Game
