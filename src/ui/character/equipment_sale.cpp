/*
 * Sells or dismantles a piece of equipment. SellOrDismantle chooses the way by the Enhance unlock.
 * A sale goes through SellAndFly, at once or from the listener of a question. A dismantling reads
 * the yield, shows it as rows and leaves the exchange of piece for yield to the pop-up's listener.
 * The lambdas hold their own copies of what they need, since they can outlive the call that made
 * them.
 */
#include "ui/character/equipment_sale.h"

#include <charconv>
#include <string>
#include <vector>

#include "device/sdk_system.h"
#include "engine/base/text.h"
#include "framework/core/events/event_center.h"
#include "framework/core/files/json_extends.h"
#include "framework/core/text/localized_text.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/enums/hint.h"
#include "game/data/enums/screen_names.h"
#include "game/data/event_id.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/equipment/equipment_info.h"
#include "game/items/item_show.h"
#include "game/items/item_system.h"
#include "game/progression/player_system.h"
#include "game/progression/unlock_function_system.h"
#include "ui/character/player_panel.h"
#include "ui/character/wz_message.h"

namespace Game::UI {
namespace {

/// A positive whole number, or 0 for anything else.
int Amount(const std::vector<std::string>& parts, size_t index) {
    // A list that is too short counts as 0, like bad text.
    if (index >= parts.size()) return 0;
    int value = 0;
    const std::string& text = parts[index];
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be a number: "12" gives 12, while "12a" stops before the end and gives
    // 0. Empty text, "-5" and a number too large for int give 0 too.
    return error == std::errc() && end == text.data() + text.size() && value > 0 ? value : 0;
}

void ClosePopUps() {
    EventCenter::SendEvent(EventType::UI, EventID::OnClosePopBtn);
}

}  // namespace

void SellAndFly(const Ptr<IItemInfo>& item, int count, Vector2 start) {
    const Ref<PlayerPanelView> panel = PlayerPanelView::staticView;
    // The start point is set before the sale and the flight begins after it. Without the player's
    // screen the sale still goes through, just without the icon.
    if (panel) panel->SetFlyIconBrganTrans(start);
    BackPackSystem::Instance().SellItem(item, count);
    if (panel) panel->FlyMoneyIcon();
}

void AskBeforeSale(std::string_view key, const std::string& price, const Action& onYes) {
    UIMgr::Pop(PopPanel::Create(PopName::PopSelect, {ToLocalizationText(key), Hint::Sell, price})
                   .AddListener(onYes)
                   .SetBlur(true),
               PopType::Now);
}

DismantleCurrencies CurrenciesOf(const DismantleYield& yield) {
    if (yield.currency.empty()) return {};
    const std::vector<std::string> parts = Split(yield.currency, '_');
    // "30_200" gives 30 soul, 200 gold and 0 mithril, as the third part is absent.
    return {Amount(parts, 0), Amount(parts, 1), Amount(parts, 2)};
}

void SellOrDismantle(const Ptr<IEquipmentInfo>& item, const SaleFlyStarts& fly) {
    if (!UnlockFunctionSystem::Instance().IsUnlockFunction(FunctionName::Enhance)) {
        SellEquipment(item, fly);
        return;
    }
    DismantleEquipment(item);
}

void SellEquipment(const Ptr<IEquipmentInfo>& item, const SaleFlyStarts& fly) {
    // Only a strictly higher level counts: a level 20 piece is wearable at level 20 but not at 19.
    const bool cannotWearYet = item->equipmentData().equipLevel > PlayerSystem::Instance().level();
    if (cannotWearYet && item->quality() >= Quality::Purple) {
        AskBeforeSale("uib16", std::to_string(item->price()),
                      Unowned([item, start = fly.confirmed] { SellAndFly(item, 1, start); }));
    } else {
        SellAndFly(item, 1, fly.direct);
    }
    // The detail closes, while a question may still be open.
    ClosePopUps();
}

void DismantleEquipment(const Ptr<IEquipmentInfo>& item) {
    ClosePopUps();
    const DismantleYield yield = item->Dismantle();
    std::vector<Ptr<ItemShow>> rows;
    const DismantleCurrencies currencies = CurrenciesOf(yield);
    const std::int64_t soul = currencies.soul;
    const std::int64_t gold = currencies.gold;
    const std::int64_t mithril = currencies.mithril;
    // A currency of 0 gets no row, but is still passed on as 0 when the player confirms.
    if (soul > 0) rows.push_back(ItemShow::CreateItemShowBySoul(currencies.soul));
    if (gold > 0) rows.push_back(ItemShow::CreateItemShowByGold(currencies.gold));
    if (mithril > 0) rows.push_back(ItemShow::CreateItemShowByMithrilOre(currencies.mithril));
    BackPackSystem::Items grants;
    for (const auto& [id, count] : yield.materials) {
        const Ptr<IItemInfo> material = ItemSystem::Instance().CreateItemInfo(id);
        rows.push_back(ItemShow::CreateItemShowByItem(material, count));
        // The pop-up shows one row with the count, while the backpack gets one list element per
        // unit: a count of 3 adds the same material pointer three times.
        for (int i = 0; i < count; ++i)
            grants.push_back(material);
    }
    // Granting the materials, removing the piece and adding the currencies all wait here for the
    // confirmation, so a pop-up left without one does none of them.
    const Action confirm = Unowned([item, grants, soul, gold, mithril] {
        BackPackSystem::Instance().TryAddItem(grants);
        BackPackSystem::Instance().RemoveItem(item, 1);
        PlayerSystem::Instance().AddCurrency(soul, gold, mithril, 0, true, "equip_recast", true);
        WzMessage::ShowMsgById("Break2", 1, NotifyType::Top, NotifySubType::Blue);
        const std::string json = DictionaryUtil::AppendPairJson({{"equipment_id", std::to_string(item->id)}});
        SDK::SdkSystem::Instance().MyAnalyticsSDK->OnEvent("dismantle_equip", json, SDK::E_AnalyticsType::Zembra);
    });
    UIMgr::Pop(PopPanel::Create(PopName::PopShowDismantleItem, {rows, Ptr<IItemInfo>(item)}).AddListener(confirm),
               PopType::Now);
}

}  // namespace Game::UI
