/*
 * Builds the price of an upgrade from config text, compares it with the bag and the player's
 * balances, and takes it. AddItems fills itemInfos, the checks count those elements by id, and
 * TryConsumeItems asks FindShortage before it removes anything. When the cost is not paid by id,
 * materials chosen by quality join itemInfos just before the removal, so one loop removes both
 * sorts. Bag and balances are read anew at each check.
 */
#include "game/items/need_consumed_items.h"

#include <algorithm>

#include "engine/base/text.h"
#include "framework/core/collections/list_ex.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/backpack/wz_extension.h"
#include "game/items/currency_info.h"
#include "game/items/item_cost_list.h"
#include "game/items/item_system.h"
#include "game/progression/player_system.h"

namespace Game {
namespace {

// The player's currency info must exist by the time gold, soul or ore is checked, because the
// pointer is dereferenced here.
const CurrencyInfo& Balances() {
    return *PlayerSystem::Instance().currencyInfo();
}

BackPackSystem::Items MaterialsInBag(Quality quality) {
    return BackPackSystem::Instance().GetQualityItemCount(ItemType::Material, quality);
}

}  // namespace

// Empty entries are skipped and an entry without a count gets 0. With a comma as separator,
// "101_3,,102" gives {101, 3} and {102, 0}. Fields after the second are ignored.
std::vector<ItemCost> ParseItemCostList(std::string_view text, char separator) {
    std::vector<ItemCost> costs;
    for (const std::string& entry : Split(text, separator)) {
        if (entry.empty()) continue;
        const std::vector<std::string> fields = Split(entry, SpliteKey::splite1);
        costs.push_back({ToInt(fields[0]), fields.size() > 1 ? ToInt(fields[1]) : 0});
    }
    return costs;
}

void NeedConsumedItems::AddItems(std::string_view config, char separator) {
    for (const auto [id, count] : ParseItemCostList(config, separator)) {
        // Comes before the lookup, so an unknown id with a count of zero does not make the cost
        // unpayable.
        if (count <= 0) continue;
        if (const Ptr<IItemInfo> item = ItemSystem::Instance().CreateItemInfo(id)) {
            itemInfos.insert(itemInfos.end(), count, item);
        } else {
            hasUnknownItem_ = true;
        }
    }
}

OrderedMap<int, std::vector<Ptr<IItemInfo>>> NeedConsumedItems::GetItemInfosDic() const {
    return WzExtension::ToDicByIIteminfos(itemInfos);
}

ItemShows NeedConsumedItems::GetItemShow() const {
    if (itemInfos.empty()) return {};

    ItemShows rows = WzExtension::ToItemShowListByIIteminfos(itemInfos);
    if (gold > 0) rows.push_back(ItemShow::CreateItemShowByGold(gold));
    return rows;
}

// Units are summed by id first, so entries of 2 and 3 for the same item need 5 in the bag. With no
// items and no unknown id the test passes.
bool NeedConsumedItems::IsItemsEnough() const {
    return !hasUnknownItem_ && std::ranges::all_of(WzExtension::ToCountsById(itemInfos), [](const auto& need) {
        return BackPackSystem::Instance().GetItemCountById(need.first) >= need.second;
    });
}

// Each element of the bag's list counts as one material. Every quality is compared on its own, and
// no qualities at all passes.
bool NeedConsumedItems::IsQualityEnough() const {
    return std::ranges::all_of(qualityInfos,
                               [](const auto& need) { return std::ssize(MaterialsInBag(need.first)) >= need.second; });
}

bool NeedConsumedItems::IsGoldEnough() const {
    return Balances().demonGold >= gold;
}

bool NeedConsumedItems::IsSoulEnough() const {
    return Balances().soulFragment >= soul;
}

bool NeedConsumedItems::IsMithrilOreEnough() const {
    return Balances().mithrilOre >= mithrilOre;
}

bool NeedConsumedItems::TryConsumeItems(bool isCostById) {
    if (const std::string_view shortage = FindShortage(isCostById); !shortage.empty()) {
        GameLog::LogError(shortage);
        return false;
    }

    // Has to come after the shortage check, since IsItemsEnough would count the picked materials
    // too, and before the loop, which removes what itemInfos holds. The picks stay in itemInfos
    // afterwards.
    if (!isCostById) PickMaterialsByQuality();
    for (const auto& [id, count] : WzExtension::ToCountsById(itemInfos)) {
        BackPackSystem::Instance().RemoveItemById(id, count);
        if (isCostById) GameLog::LogFormat("扣除物品itemId=:{0}数量:{1}", id, count);
    }

    PlayerSystem& player = PlayerSystem::Instance();
    // FindShortage has already compared all three balances with these amounts.
    player.TryCostCurrency(CurrencyType::DemonGold, gold);
    player.TryCostCurrency(CurrencyType::SoulFragment, soul);
    player.TryCostCurrency(CurrencyType::MithrilOre, mithrilOre);
    return true;
}

// The order of the tests decides which shortage is logged when there are several. The views point
// at string literals, so they stay valid after the return.
std::string_view NeedConsumedItems::FindShortage(bool isCostById) const {
    if (!isCostById && !IsQualityEnough()) return "指定品质的材料不足";
    if (!IsItemsEnough()) return "指定id的材料不足";
    if (!IsGoldEnough()) return "金币不足";
    if (!IsSoulEnough()) return "灵魂石不足";
    if (!IsMithrilOreEnough()) return "秘银矿石不足";
    return "";
}

// Works on a local list; the bag itself changes only in the loop of TryConsumeItems. Each pick is
// added as one element for one unit, the form that AddItems also leaves.
void NeedConsumedItems::PickMaterialsByQuality() {
    for (const auto& [quality, count] : qualityInfos) {
        BackPackSystem::Items materials = MaterialsInBag(quality);
        ListEx::RemoveExcessItems(materials, count);
        itemInfos.insert(itemInfos.end(), materials.begin(), materials.end());
    }
}

}  // namespace Game
