/*
 * Runs the bar that slides up for picking backpack items and turns them into gold, soul, mithril
 * and materials. OnUpBtn toggles the bar and the view's selection mode, and isShow holds what the
 * next press will do: true means it opens. Two paths pay out, each behind a confirming pop-up:
 * OnSellBtn leads to Sell for the items picked in the view, and OnOneClick leads to
 * ConfirmOneClick for the candidates that the backpack returns for Quality::Red. Init has to come
 * first, as the other steps use the view and the resting position it stores.
 */
#include "ui/character/player_slect_item.h"

#include <algorithm>

#include "device/sdk_system.h"
#include "engine/animation/tween.h"
#include "engine/animation/tweens.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/reflection.h"
#include "framework/core/events/event_center.h"
#include "framework/core/files/json_extends.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/enums/hint.h"
#include "game/data/event_id.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/equipment/equipment_info.h"
#include "game/items/item_show.h"
#include "game/items/item_system.h"
#include "game/progression/player_system.h"
#include "game/progression/unlock_function_system.h"
#include "ui/character/backpack_cells.h"
#include "ui/character/equipment_sale.h"
#include "ui/character/player_panel.h"
#include "ui/character/wz_message.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

// How far above its resting place the open bar stands, in local units: a bar resting at y = 40
// opens to y = 140.
constexpr float kSlide = 100;

void CloseItemPopUps() {
    EventCenter::SendEvent(EventType::UI, EventID::OnClosePopBtn);
}

// Both payout loops use this as their gate: an item that fails it is neither dismantled nor
// removed.
bool IsEquipment(const IItemInfo& item) {
    return item.type() == ItemType::Weapon || item.type() == ItemType::ArmorCore;
}

void Toast(std::string_view key, NotifySubType color) {
    WzMessage::ShowMsgById(key, 1, NotifyType::Top, color);
}

/// The rows of the materials, and one entry of each unit to add.
void AddMaterialRows(const OrderedMap<int, int>& counts, std::vector<Ptr<ItemShow>>& rows,
                     std::vector<Ptr<IItemInfo>>& units) {
    for (const auto& [id, count] : counts) {
        const Ptr<IItemInfo> material = ItemSystem::Instance().CreateItemInfo(id);
        rows.push_back(ItemShow::CreateItemShowByItem(material, count));
        // A count of 3 gives one row showing 3 but three entries here, all pointing to the same
        // item.
        for (int i = 0; i < count; ++i)
            units.push_back(material);
    }
}

void ShowRewards(const std::vector<Ptr<ItemShow>>& rows) {
    UIMgr::Pop(PopPanel::Create(PopName::PopGetItems,
                                {rows, nullptr, ToLocalizationText("Break3"), ToLocalizationText("Break5")}),
               PopType::Now);
}

}  // namespace

TORVEX_TYPE(PlayerSlectItem, Component, selectObj, sellBtn, cancelBtn, upBtn, oneclicksalebtn, selectColor, noColor,
            closeColor, bgGreen, icon, selectText, selectAllText, sellText, isShow, upDownSpeed, effobj);

// The up and cancel buttons share one handler, so either of them opens or closes the bar depending
// on isShow.
void PlayerSlectItem::OnCreated() {
    upBtn->onClick.Add(Bind(this, &PlayerSlectItem::OnUpBtn));
    cancelBtn->onClick.Add(Bind(this, &PlayerSlectItem::OnUpBtn));
    sellBtn->onClick.Add(Bind(this, &PlayerSlectItem::OnSellBtn));
    oneclicksalebtn->onClick.Add(Bind(this, &PlayerSlectItem::OnOneClick));
    // OnUpBtn puts this colour back on each press, so it is read before anything else can tint the
    // text.
    oneClickColor_ = selectAllText->color;
}

void PlayerSlectItem::Init(const Ref<PlayerPanelView>& panel) {
    view = panel;
    ResetSale();
    // Wherever the bar stands now becomes its resting place, so Init belongs to a moment when the
    // bar is down; taken while raised, every later slide would be kSlide too high.
    const Vector3 position = selectObj->LocalPosition();
    beginVec = Vector2(position.x, position.y);
    selectAllText->SetText(ToLocalizationText("uib31"));
    const bool canEnhance = UnlockFunctionSystem::Instance().IsUnlockFunction(FunctionName::Enhance);
    sellText->SetText(ToLocalizationText(canEnhance ? "Break9" : "uib33"));
}

// Sell and SellLitterAndEggs add onto these members instead of assigning them, so anything left
// from an earlier sale would be counted and shown again in the next one.
void PlayerSlectItem::ResetSale() {
    sellGetGold = 0;
    disMantleSoul = 0;
    itemShowList.clear();
    dismantleItems.clear();
    disDic.clear();
}

void PlayerSlectItem::SlideTo(float y) {
    // Drops the slide still under way, so that quick presses don't leave two tweens pulling the
    // bar to different heights.
    Tweens::Kill(tweener);
    tweener = Tweens::LocalMoveY(selectObj, y, upDownSpeed);
    // Keeps the bar moving even when the game's time scale is slowed or zero.
    tweener->SetIgnoreTimeScale();
}

void PlayerSlectItem::OnUpBtn() {
    // Kept in a local because isShow is flipped further down, while the selection mode and the
    // green background need the direction of this press.
    const bool opening = isShow;
    if (opening) {
        const size_t candidates = BackPackSystem::Instance().GetWeaponsAndArmorBuyQuailty(Quality::Red).size();
        CloseItemPopUps();
        SlideTo(beginVec.y + kSlide);
        selectText->color = selectColor;
        icon->color = selectColor;
        // The highlight needs at least three candidates; with two it stays hidden.
        ShowIfOrHide(effobj, candidates > 2);
    } else {
        SlideTo(beginVec.y);
        selectAllText->color = oneClickColor_;
        selectText->color = noColor;
        icon->color = noColor;
        view->HideSelectIcon();
        view->selectIteminfos.clear();
    }
    Show(view->Widgets().oneClickEffect);
    Hide(view->Widgets().oneClickEffect2);
    view->SetItemSelect(opening);
    ShowIfOrHide(bgGreen, opening);
    isShow = !isShow;
    oneclicksalebtn->interactable = true;
    selectAllText->color = oneClickColor_;
    ResetSale();
}

// Lowers the bar without going through the whole toggle. It relies on isShow being false, as it is
// while the bar is up: that value hides the green background and ends selection mode, and the flip
// then makes the next press open the bar. The sale totals are not reset here.
void PlayerSlectItem::ResetTrans() {
    SlideTo(beginVec.y);
    ShowIfOrHide(bgGreen, isShow);
    view->SetItemSelect(isShow);
    isShow = !isShow;
    selectText->color = noColor;
    icon->color = noColor;
    view->HideSelectIcon();
}

void PlayerSlectItem::OnSellBtn() {
    // Sell works on this list, taken at the press, and not on the view's own selection.
    selectInfos = view->selectIteminfos;
    if (selectInfos.empty()) {
        Toast("uib27", NotifySubType::Red);
    } else {
        UIMgr::Pop(PopPanel::Create(PopName::PopSelect, {ToLocalizationText("Break7"), Hint::Setting})
                       .AddListener(Bind(this, &PlayerSlectItem::Sell)),
                   PopType::Now);
    }
    CloseItemPopUps();
}

// Takes the litter and pet eggs out of selectInfos, so that Sell is left with the rest to
// dismantle. Their prices go into sellGetGold.
void PlayerSlectItem::SellLitterAndEggs() {
    BackPackSystem& bag = BackPackSystem::Instance();
    // A litter id goes whole, once however many of its stacks were picked; an egg goes alone.
    std::vector<Ptr<IItemInfo>> sales;
    std::vector<int> litterIds;
    std::vector<Ptr<IItemInfo>> sold;
    for (const Ptr<IItemInfo>& item : selectInfos) {
        if (IsLitterItem(*item)) {
            // Noted before the duplicate check, so every picked stack leaves selectInfos even when
            // its id has already been counted. With two stacks of one id picked and 5 held in all,
            // sales gets 5 units and sold gets both stacks.
            sold.push_back(item);
            if (std::ranges::find(litterIds, item->id) != litterIds.end()) continue;
            litterIds.push_back(item->id);
            const int held = bag.GetItemCountById(item->id);
            for (int i = 0; i < held; ++i)
                sales.push_back(item);
        } else if (item->type() == ItemType::PetEgg) {
            sold.push_back(item);
            sales.push_back(item);
        }
    }
    for (const Ptr<IItemInfo>& unit : sales)
        sellGetGold += unit->price();
    if (!sales.empty()) {
        bag.SellItems(sales);
        std::erase_if(selectInfos,
                      [&sold](const Ptr<IItemInfo>& item) { return std::ranges::find(sold, item) != sold.end(); });
    }
}

// Runs once the player confirms: sells litter and eggs, dismantles the equipment that remains,
// pays the currencies, then adds the materials and removes the equipment.
void PlayerSlectItem::Sell() {
    popPanel = UIMgr::Pop(PopPanel::Create(PopName::PopLoading, {true, true}), PopType::Now);
    SellLitterAndEggs();
    // Read before dismantling, which does not shorten selectInfos; true means that the sale alone
    // used up the whole selection.
    const bool allSold = selectInfos.empty();

    int dismantleGold = 0;
    int mithril = 0;
    std::vector<Ptr<IItemInfo>> dismantled;
    for (auto it = selectInfos.rbegin(); it != selectInfos.rend(); ++it) {
        const auto equipment = it->As<IEquipmentInfo>();
        if (!equipment || !IsEquipment(*equipment)) continue;
        const DismantleYield yield = equipment->Dismantle();
        const DismantleCurrencies currencies = CurrenciesOf(yield);
        disMantleSoul += currencies.soul;
        dismantleGold += currencies.gold;
        // Gold is summed twice on purpose of two uses: sellGetGold also holds the sale's takings
        // and feeds the reward row, while dismantleGold is what AddCurrency gets. A sale of 300
        // and a dismantle of 200 show 500 and pass 200.
        sellGetGold += currencies.gold;
        mithril += currencies.mithril;
        for (const auto& [id, count] : yield.materials)
            disDic[id] += count;
        dismantled.push_back(*it);
    }
    AddMaterialRows(disDic, itemShowList, dismantleItems);
    if (sellGetGold > 0) itemShowList.push_back(ItemShow::CreateItemShowByGold(sellGetGold));
    if (disMantleSoul > 0) itemShowList.push_back(ItemShow::CreateItemShowBySoul(disMantleSoul));
    if (mithril > 0) itemShowList.push_back(ItemShow::CreateItemShowByMithrilOre(mithril));
    PlayerSystem::Instance().AddCurrency(disMantleSoul, dismantleGold, mithril, 0, true, "", true);
    if (popPanel) popPanel->Close();

    // Only what was dismantled leaves; what was picked but neither sold nor dismantled stays.
    const auto finish = Bind(this, [this, dismantled, allSold] {
        BackPackSystem::Instance().RemoveItem(dismantled);
        // Has to come before OnUpBtn, whose ResetSale empties itemShowList.
        if (!itemShowList.empty()) ShowRewards(itemShowList);
        if (allSold) {
            Toast("Break14", NotifySubType::Blue);
        } else if (itemShowList.empty()) {
            Toast("Break13", NotifySubType::Blue);
        }
        // Lowers the bar only if it is up; calling the toggle on a lowered bar would open it.
        if (!isShow) OnUpBtn();
        view->selectIteminfos.clear();
    });
    // With no materials to add, the closing steps run at once; otherwise they are handed to
    // TryAddItem as its callback.
    if (dismantleItems.empty()) {
        finish();
    } else {
        BackPackSystem::Instance().TryAddItem(dismantleItems, finish);
    }
}

// Splits the candidates into materials to sell and the rest to dismantle, then asks for
// confirmation. Nothing in the backpack changes until the player agrees.
void PlayerSlectItem::OnOneClick() {
    CloseItemPopUps();
    const BackPackSystem& bag = BackPackSystem::Instance();
    std::vector<Ptr<IItemInfo>> candidates = bag.GetWeaponsAndArmorBuyQuailty(Quality::Red);
    std::vector<Ptr<IItemInfo>> sales;
    // The stacks of one id are sold together, once.
    std::vector<int> soldIds;
    // Walks backwards because erasing entry i shifts only the entries after it, which have been
    // visited already. An empty list starts at -1 and skips the loop.
    for (int i = static_cast<int>(candidates.size()) - 1; i >= 0; --i) {
        if (candidates[i]->type() != ItemType::Material) continue;
        if (std::ranges::find(soldIds, candidates[i]->id) == soldIds.end()) {
            soldIds.push_back(candidates[i]->id);
            // The count covers the whole id, so two stacks holding 7 together give 7 units at the
            // first stack met and none at the second.
            const int held = bag.GetItemCountById(candidates[i]->id);
            for (int n = 0; n < held; ++n)
                sales.push_back(candidates[i]);
        }
        candidates.erase(candidates.begin() + i);
    }
    if (sales.empty() && candidates.empty()) {
        Toast("uib32", NotifySubType::Red);
        return;
    }
    // The lambda holds its own copies of both lists, so they outlive this call and the
    // confirmation acts on what was found at the press.
    UIMgr::Pop(PopPanel::Create(PopName::PopSelect, {ToLocalizationText("Break8"), Hint::Setting})
                   .AddListener(Bind(this, [this, sales, candidates] { ConfirmOneClick(sales, candidates); })),
               PopType::Now);
}

// Keeps its totals in locals, apart from the members that Sell fills. The gold from sold materials
// gets its own row and stays out of the total passed to AddCurrency.
void PlayerSlectItem::ConfirmOneClick(std::vector<Ptr<IItemInfo>> sales, std::vector<Ptr<IItemInfo>> candidates) {
    BackPackSystem& bag = BackPackSystem::Instance();
    std::vector<Ptr<ItemShow>> rows;
    int saleGold = 0;
    for (const Ptr<IItemInfo>& unit : sales)
        saleGold += unit->price();
    if (!sales.empty()) bag.SellItems(sales);
    if (saleGold > 0) rows.push_back(ItemShow::CreateItemShowByGold(saleGold));

    DismantleCurrencies total;
    OrderedMap<int, int> materials;
    std::vector<Ptr<IItemInfo>> dismantled;
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        const auto equipment = it->As<IEquipmentInfo>();
        if (!equipment || !IsEquipment(*equipment)) continue;
        const DismantleYield yield = equipment->Dismantle();
        const DismantleCurrencies currencies = CurrenciesOf(yield);
        // Currency rows are made per piece, unlike in Sell: two pieces giving 50 and 30 gold show
        // two rows, while total.gold becomes 80. Materials are still merged by id.
        if (currencies.soul > 0) rows.push_back(ItemShow::CreateItemShowBySoul(currencies.soul));
        if (currencies.gold > 0) rows.push_back(ItemShow::CreateItemShowByGold(currencies.gold));
        if (currencies.mithril > 0) rows.push_back(ItemShow::CreateItemShowByMithrilOre(currencies.mithril));
        total.soul += currencies.soul;
        total.gold += currencies.gold;
        total.mithril += currencies.mithril;
        for (const auto& [id, count] : yield.materials)
            materials[id] += count;
        dismantled.push_back(*it);
    }
    PlayerSystem::Instance().AddCurrency(total.soul, total.gold, total.mithril, 0, true, "", true);
    std::vector<Ptr<IItemInfo>> units;
    AddMaterialRows(materials, rows, units);
    if (!rows.empty()) {
        ShowRewards(rows);
        if (!units.empty()) bag.TryAddItem(units);
        // One analytics event goes out for each dismantled piece, not one for the batch.
        for (const Ptr<IItemInfo>& item : dismantled) {
            const std::string json = DictionaryUtil::AppendPairJson({{"equipment_id", std::to_string(item->id)}});
            SDK::SdkSystem::Instance().MyAnalyticsSDK->OnEvent("dismantle_equip", json, SDK::E_AnalyticsType::Zembra);
        }
        bag.RemoveItem(dismantled);
    }
    OnUpBtn();
}

}  // namespace Game::UI
