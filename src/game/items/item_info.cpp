/*
 * Sets up what all items share, namely the id, the guid and the ItemData row, and holds the
 * default ways to sell, buy and reset one.
 */
#include "game/items/item_info.h"

#include "framework/core/geometry/math_util.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/item_system.h"
#include "game/progression/player_system.h"

namespace Game {

IItemInfo::IItemInfo(int id, std::string guid)
    : id(id),
      guid(guid.empty() ? MathUtil::GetGUID() : std::move(guid)),
      itemData(ItemSystem::Instance().FindItemData(id)) {
    if (itemData) return;
    GameLog::LogErrorFormat("物品表找不到id={0}的物品", id);
    // The getters follow itemData without a check, so they need a row even here.
    itemData = New<ItemData>();
}

int IItemInfo::Sell() {
    // AddCurrency takes soul first and gold second.
    if (canSell()) PlayerSystem::Instance().AddCurrency(0, price(), 0, 0);
    return price();
}

void IItemInfo::OnBuySuccess(int count) {
    BackPackSystem::Instance().TryAddItem(this, count);
}

void IItemInfo::ResectEnhanceLevel() {
    enhanceLevel = 0;
    OnResectEnhanceLevel();
}

}  // namespace Game
