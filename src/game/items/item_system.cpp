/*
 * Turns item ids into rows and objects, and runs the larger operations on them. Init indexes the
 * ItemData table, the lookups by id depend on that index, and CreateItemInfo uses the row's type
 * to choose the class to build. Opening a chest follows a chain: DrawChestItem picks a package by
 * weight, GetDropItemsByDropPackageId picks an item id from it, and CreateItemInfo makes the piece
 * that OpenDealChest puts in the bag.
 */
#include "game/items/item_system.h"

#include <algorithm>
#include <optional>

#include "engine/base/text.h"
#include "framework/core/collections/random_choice.h"
#include "framework/core/text/splite_key.h"
#include "framework/data/table.h"
#include "game/data/config/reward_data.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/chest_row.h"
#include "game/items/consumables_info.h"
#include "game/items/equipment/equipment_info.h"
#include "game/items/exp_card.h"
#include "game/items/plain_items.h"
#include "game/items/rewards/reward_rows.h"
#include "game/progression/player_system.h"
#include "game/progression/role/role_system.h"
#include "game/shop/deal_shop_system.h"

namespace Game {
namespace {

// Channels come in as 0 to 255 and go out as 0 to 1, so 51 becomes 0.2. The float parameters keep
// the division from being cut to whole numbers.
Color FromChannels(float red, float green, float blue) {
    return {red / 255, green / 255, blue / 255, 1};
}

// Stacks are compared by guid, so another item with the same id does not count.
bool IsInBag(const Ptr<IItemInfo>& item) {
    return std::ranges::any_of(BackPackSystem::Instance().GetItem(item->type()),
                               [&](const Ptr<WzBackPackItem>& stack) { return stack->guid() == item->guid; });
}

template <class Row>
void StoreItemId(const IItemInfo& item) {
    // The row is found by guid, because the item's id has already changed by the time this runs.
    DataSystem::GetPlayerTable<Row>()->Update([&](const Row& row) { return row.guid == item.guid; }, "itemId", item.id);
}

}  // namespace

Ptr<AsyncProcess> ItemSystem::Init(Ptr<AsyncProcess> process) {
    process->SetCompelete(false);
    // Clearing first lets Init run again without rows of an earlier load staying behind.
    datas_.clear();
    for (const Ptr<ItemData> row : DataSystem::GetConfigTable<ItemData>()->Rows()) {
        datas_.emplace(row->ID, row);
    }
    ExpCard::Init();
    process->SetCompelete(true);
    return process;
}

Color ItemSystem::GetColorByQuality(Quality quality) {
    switch (quality) {
        case Quality::Gray:
            return FromChannels(163, 163, 163);
        case Quality::White:
            return FromChannels(255, 255, 255);
        case Quality::Green:
            return FromChannels(137, 196, 52);
        case Quality::Blue:
            return FromChannels(104, 157, 255);
        case Quality::Purple:
            return FromChannels(158, 131, 255);
        case Quality::Orange:
            return FromChannels(255, 112, 0);
        case Quality::Red:
            return FromChannels(255, 63, 81);
        case Quality::Pink:
            return FromChannels(255, 47, 118);
    }
    // Reached only by a quality that has no case above.
    return FromChannels(183, 46, 114);
}

// Stays silent about an unknown id, while GetItemDataById logs it. The constructor of IItemInfo
// uses this one and writes its own log line.
Ptr<ItemData> ItemSystem::FindItemData(int id) const {
    const auto found = datas_.find(id);
    return found == datas_.end() ? nullptr : found->second;
}

Ptr<ItemData> ItemSystem::GetItemDataById(int id) const {
    const Ptr<ItemData> row = FindItemData(id);
    if (!row) GameLog::LogErrorFormat("没有找到id={0}的物品 请检查数据库配置！", id);
    return row;
}

std::vector<Ptr<ItemData>> ItemSystem::GetItemDataByTypeAndQuality(ItemType itemType, Quality quality) const {
    const auto rows = DataSystem::GetConfigTable<ItemData>()->WhereList(
        [&](const ItemData& row) { return row.type == itemType && row.quality == quality; });
    if (rows.empty()) GameLog::LogErrorFormat("没有找到类型={0}品质={1}的物品 请检查数据库配置！", itemType, quality);
    return rows;
}

// Null comes back both for an id without a row, which is logged, and for a type without a case in
// the switch, which is not.
Ptr<IItemInfo> ItemSystem::CreateItemInfo(int id, const std::string& guid) const {
    const Ptr<ItemData> row = GetItemDataById(id);
    if (!row) return nullptr;

    switch (row->type) {
        case ItemType::Material:
            return New<MaterialInfo>(id, guid);
        case ItemType::ArmorCore:
            return New<ArmorCoreInfo>(id, guid);
        case ItemType::Weapon:
            return New<WeaponInfo>(id, guid);
        case ItemType::DealChest:
            return New<DealChestInfo>(id, guid);
        case ItemType::PetEgg:
            return New<PetEggInfo>(id, guid);
        case ItemType::WeaponAcc:
            return New<WeaponAccInfo>(id, guid);
        case ItemType::GoldPackage:
            return New<GoldPackageInfo>(id, guid);
        case ItemType::Consumables:
            return ConsumablesInfo::CreateConsumablesInfo(id, guid);
        case ItemType::ExpPackage:
            return New<ExpPackageInfo>(id, guid);
    }
    return nullptr;
}

// Restores a worn piece with its entry string. Only weapons and armour cores are restored this
// way, so other types give null even when the id is known.
Ptr<IItemInfo> ItemSystem::CreateItemInfo(int id, const std::string& guid, const std::string& entryInfo) const {
    const Ptr<ItemData> row = GetItemDataById(id);
    if (row && row->type == ItemType::Weapon) return New<WeaponInfo>(id, guid, entryInfo);
    if (row && row->type == ItemType::ArmorCore) return New<ArmorCoreInfo>(id, guid, entryInfo);
    return nullptr;
}

OrderedMap<int, int> ItemSystem::GetDropItemsByDropPackageId(int packageId) const {
    const auto package = DataSystem::GetConfigTable<DropPackageData>()->Where(
        [packageId](const DropPackageData& row) { return row.ID == packageId; });
    if (!package) {
        GameLog::LogErrorFormat("掉落包id={0}的物品不存在", packageId);
        return {};
    }
    if (package->args.empty()) {
        GameLog::LogErrorFormat("掉落包id={0}的物品参数args为空 检查数据库配置", packageId);
        return {};
    }

    std::vector<int> ids;
    std::vector<float> weights;
    std::unordered_map<int, int> totals;
    for (const std::string& entry : Split(package->args, SpliteKey::splite4)) {
        // An entry holds an id, a weight and a count, in that order. A missing weight becomes 0,
        // and the count is 1 unless there are exactly three fields.
        const std::vector<std::string> fields = Split(entry, SpliteKey::splite1);
        ids.push_back(ToInt(fields[0]));
        weights.push_back(fields.size() > 1 ? ToFloat(fields[1]) : 0);
        totals[ids.back()] += fields.size() == 3 ? ToInt(fields[2]) : 1;
    }
    // The draw goes by entry but the count by id: if item 7 is listed twice, with counts 2 and 3,
    // drawing either entry gives 5 of it.
    const int id = ids[FloatEx::RandomWeight(weights)];
    return {{id, totals[id]}};
}

void ItemSystem::OpenDealChest(Ptr<DealChestInfo> dealChestInfo, const Callback<void(const ItemShows&)>& callBack) {
    const std::optional<DealChestContents> contents = dealChestInfo->Contents();
    // A chest whose contents can't be had is left where it is, and the callback is not called.
    if (!contents) return;

    // What the chest gives, the weight of its draw and the chest used up reach the save together.
    const TableWriteGroup openedOnce;
    BackPackSystem& bag = BackPackSystem::Instance();
    const int gold = contents->gold.Draw();
    const int soul = contents->soul.Draw();
    const Ptr<IItemInfo> item = DrawChestItem(dealChestInfo->id, contents->dropPackageIds);
    if (item) bag.TryAddItem(BackPackSystem::Items{item});

    ItemShows rows;
    if (gold > 0) rows.push_back(ItemShow::CreateItemShowByGold(gold));
    if (soul > 0) rows.push_back(ItemShow::CreateItemShowBySoul(soul));
    if (item) rows.push_back(ItemShow::CreateItemShowByItem(item, 1));
    callBack(rows);

    // A chest may also be opened without lying in the bag, and then there is nothing to remove.
    if (IsInBag(dealChestInfo)) bag.RemoveItem(dealChestInfo);
    PlayerSystem::Instance().AddCurrency(soul, gold, 0, 0);
}

Ptr<IItemInfo> ItemSystem::DrawChestItem(int chestId, const std::vector<int>& packageIds) const {
    if (packageIds.empty()) return nullptr;

    DealShopSystem& shop = DealShopSystem::Instance();
    std::vector<int> weights;
    weights.reserve(packageIds.size());
    for (const int packageId : packageIds) {
        // A negative weight is raised to 0, so that it can't take away from the others in the
        // draw.
        weights.push_back(std::max(shop.GetWeight(chestId, packageId), 0));
    }
    // A chest for which the merchant keeps no weights gives each package the same chance.
    const int index = IntEx::RandomWeight(weights);
    const int packageId = index < 0 ? ListEx::Random(packageIds) : packageIds[index];

    const OrderedMap<int, int> drop = GetDropItemsByDropPackageId(packageId);
    if (drop.empty()) return nullptr;
    // The weight is updated only once the package has given something. A package that is missing
    // or has no args leaves it as it was.
    shop.UpdateDealChestWeight(chestId, packageId);
    return CreateItemInfo(drop.begin()->first);
}

bool ItemSystem::TryLevelUpEquipments() {
    bool isChanged = false;
    for (const Ptr<IUpgradableEquipInfo>& piece : RoleSystem::Instance().GetUpgradableEquippedItems()) {
        if (!piece->TryUpgrad()) continue;
        StoreItemId<PlayerEquippedData>(*piece.As<IItemInfo>());
        isChanged = true;
    }

    BackPackSystem& bag = BackPackSystem::Instance();
    for (const Ptr<IUpgradableEquipInfo>& piece : bag.GetAllUpgradableEquipment()) {
        const Ptr<IItemInfo> item = piece.As<IItemInfo>();
        // TryUpgrad changes the id, so the old one is read first; ModifyItemId needs both.
        const int oldId = item->id;
        if (!piece->TryUpgrad()) continue;
        StoreItemId<PlayerBackPackData>(*item);
        bag.ModifyItemId(oldId, item->id);
        isChanged = true;
    }
    return isChanged;
}

Ptr<NeedConsumedItems> ItemSystem::GetNeedItems(std::string_view config, int gold, int soul, int mithrilOre) const {
    const auto cost = New<NeedConsumedItems>();
    cost->AddItems(config, SpliteKey::splite4);
    cost->gold = gold;
    cost->soul = soul;
    cost->mithrilOre = mithrilOre;
    return cost;
}

Ptr<NeedConsumedItems> ItemSystem::GetNeedItems(const PetIntensifyData& petIntensifyData, bool isCostGold,
                                                bool isCostSoul) const {
    const auto cost = New<NeedConsumedItems>();
    // Pet costs are split by splite2, while the overload above splits by splite4, so the two kinds
    // of text can't be exchanged.
    cost->AddItems(petIntensifyData.costItems, SpliteKey::splite2);
    // A cost that the caller switches off is set to 0, whatever the row says.
    cost->gold = isCostGold ? petIntensifyData.costGold : 0;
    cost->soul = isCostSoul ? petIntensifyData.costSoul : 0;
    return cost;
}

ItemShows ItemSystem::SetSpecialList(const ItemShows& itemShows) {
    using enum ItemShowType;
    return RewardRows::Merge(itemShows, {Skin, PetSkin, HeadBox, Consumables, Soul, Gold, Exp, DealChest, Material});
}

}  // namespace Game
