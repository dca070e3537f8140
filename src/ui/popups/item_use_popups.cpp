/*
 * Asks the player before an advert card, listed items, DNA or soul fragments are used. The item
 * list and soul fragment windows only show what their opener passes and leave the spending to
 * callback 0, while the advert card window takes the card itself and the DNA window calls Use on
 * the chosen kind. The DNA chooser works on shared state: Gather counts what the backpack holds,
 * FillSlots lays those counts out and picks a kind through Choose, and SetCount moves the amount.
 * Gather has to run before FillSlots, which reads dnaDic.
 */
#include "ui/popups/item_use_popups.h"

#include <algorithm>

#include "engine/canvas/controls/button.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/number_ex.h"
#include "framework/data/table.h"
#include "game/data/player/player_data.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/item_system.h"
#include "game/progression/player_system.h"
#include "game/services/statistics_system.h"
#include "game/startup/audio_system.h"
#include "ui/character/item_prefab.h"
#include "ui/character/reward_list.h"
#include "ui/character/wz_message.h"
#include "ui/popups/pop_arguments.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;

/// A fraction as a percentage, whole part and ".0": 0.15 reads "15.0%".
std::string Percent(float fraction) {
    return Format("{0}%", FloatEx::ToFastString(fraction * 100, 0));
}

std::string TextArgument(const Args& args, size_t index) {
    const Value value = ArgumentAt(args, index);
    return value.IsNull() ? std::string() : value.ToString();
}

// Openers may name the user by text, by number or by the enum itself. An argument of another type,
// or none, means the player.
PropertyDNAUser UserOf(const Value& argument) {
    if (argument.Is<std::string>()) return ToEnum<PropertyDNAUser>(argument.As<std::string>());
    if (argument.Is<int>()) return static_cast<PropertyDNAUser>(argument.As<int>());
    if (argument.Is<PropertyDNAUser>()) return argument.As<PropertyDNAUser>();
    return PropertyDNAUser::Player;
}

}  // namespace

TORVEX_TYPE(PopUseAdItem, PopPanel, yesBtn, noBtn, closeBtn, countText);
TORVEX_TYPE(PopUseItem, PopPanel, yesBtn, cancelBtn, itemTrans, tatleText, mideText);
TORVEX_TYPE(PropertyDNAItem, Component, itemPrefab, countText, btn, selectIcon, popUsePropertyDNA);
TORVEX_TYPE(PopUsePropertyDNA, PopPanel, nameText, levelText, descText, selectCount, befoText, endText, sumBtn, addBtn,
            maxBtn, useBtn, closeBtn, itemPrefabs, playerDNAIDs, petDNAIDs);
TORVEX_TYPE(PopUseSoulFragment, PopPanel, countText, showText, yesBtn, concleBtn);

// An advert card

void PopUseAdItem::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    yesBtn->onClick.Add(Bind(this, &PopUseAdItem::OnYesBtn));
    noBtn->onClick.Add(Answer(1));
    closeBtn->onClick.Add(Closer());
}

void PopUseAdItem::OnOpen(const Args& /*args*/) {
    // The loop adds to this field, so without the reset a second opening would count on from the
    // first. Stacks add up: entries of 2 and 3 cards show 5.
    haveResurrectionCont = 0;
    for (const Ptr<WzBackPackItem>& entry : BackPackSystem::Instance().GetItem(ItemType::Consumables)) {
        const auto consumable = entry->item.As<ConsumablesInfo>();
        if (consumable && consumable->basicData->type == ConsumablesType::ADCard) haveResurrectionCont += entry->count;
    }
    countText->SetText(ToLocalizationTextFormat("exw34", haveResurrectionCont));
}

void PopUseAdItem::OnYesBtn() {
    // Fetched before Close, so the call at the end does not depend on what closing does to the
    // window's callbacks.
    const Action granted = CallbackAt(0);
    Close();
    // The card and what it pays for reach the save as one write, so that a kill between them neither loses the card's
    // worth nor keeps the card.
    const TableWriteGroup spentWithItsGrant;
    // What the advert would have given is only given for a card that was really taken.
    if (!BackPackSystem::Instance().TryCostItem(ItemType::Consumables, ConsumablesType::ADCard, 1)) {
        WzMessage::ShowMsgById("adtips11", 1, NotifyType::Top, NotifySubType::Red);
        return;
    }
    StatisticsSystem::Instance().UpdateData(StatisticsType::UseADCardCount, 1);
    // Still inside the scope of spentWithItsGrant, so what the callback writes before it returns
    // falls in the same group as the card's cost.
    granted();
}

// A confirmation of items to use

void PopUseItem::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    yesBtn->onClick.Add(Answer(0));
    cancelBtn->onClick.Add(Closer());
}

void PopUseItem::OnOpen(const Args& args) {
    AudioSystem::PlayAudio("us_DNA");
    itemShows.clear();
    const Value rows = ArgumentAt(args, 0);
    if (rows.Is<Args>()) {
        for (const Value& row : rows.As<Args>()) {
            if (const auto show = row.As<Ptr<ItemShow>>()) itemShows.push_back(show);
        }
    }
    if (const std::string title = TextArgument(args, 1); !title.empty()) tatleText->SetText(title);
    if (const std::string middle = TextArgument(args, 2); !middle.empty()) mideText->SetText(middle);
    itemTrans->Clear();
    for (const Ptr<ItemShow>& row : itemShows) {
        ItemPrefab& icon = itemTrans->Add(row, Hint::PopNone);
        icon.SetItemCountText(std::to_string(row->count));
        icon.Owner().SetLocalScale(Vector3(1));
    }
}

void PopUseItem::OnClose() {
    // Only its own icons go back, so the screens below keep theirs.
    itemTrans->Clear();
}

// The DNA chooser

void PropertyDNAItem::OnCreated() {
    // Bound on creation and not in Init, which FillSlots calls again after each use; a handler
    // added there would pile up and run several times per tap.
    btn->onClick.Add(Bind(this, &PropertyDNAItem::OnBtn));
}

void PropertyDNAItem::Init(const Ptr<IItemInfo>& item, int held) {
    itemInfo = item;
    count = held;
    itemPrefab->InitItem(item, Hint::UsePropertyDNA);
    itemPrefab->btn->interactable = false;
    countText->SetText(Format("*{0}", held));
}

void PropertyDNAItem::OnBtn() {
    if (count == 0 || !popUsePropertyDNA) return;
    for (const Ref<PropertyDNAItem>& slot : popUsePropertyDNA->itemPrefabs)
        Hide(slot->selectIcon);
    Show(selectIcon);
    popUsePropertyDNA->Choose(itemInfo);
}

void PopUsePropertyDNA::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    sumBtn->onClick.Add(Bind(this, [this] { SetCount(curCount - 1); }));
    addBtn->onClick.Add(Bind(this, [this] { SetCount(curCount + 1); }));
    maxBtn->onClick.Add(Bind(this, [this] { SetCount(maxCount); }));
    useBtn->onClick.Add(Bind(this, &PopUsePropertyDNA::OnUseBtn));
    closeBtn->onClick.Add(Closer());
    for (const Ref<PropertyDNAItem>& slot : itemPrefabs)
        slot->popUsePropertyDNA = this;
}

void PopUsePropertyDNA::OnOpen(const Args& args) {
    // Set before Gather and FillSlots, which filter the backpack and pick the ID list by it. The
    // current bonus is also read before FillSlots, because Choose adds it to the preview.
    propertyDNAUser = UserOf(ArgumentAt(args, 0));
    curCount = 1;
    curDna = nullptr;
    curItemInfo = nullptr;
    curBasePropertyEnhance = PlayerSystem::Instance().playerData()->curBasePropertyEnhance;
    befoText->SetText(Percent(curBasePropertyEnhance));
    endText->SetText(Percent(curBasePropertyEnhance));
    descText->SetText("");
    Gather();
    FillSlots();
    if (propertyDNAUser == PropertyDNAUser::Player) {
        nameText->SetText(PlayerSystem::Instance().name());
        levelText->SetText(std::to_string(PlayerSystem::Instance().level()));
    }
    ShowPreview();
}

// Rebuilds the counts from the backpack, for the current user's DNA only. Stacks of one id add up,
// so 3 and 4 give 7. A kind with no stack has no entry, which the contains tests and the empty
// test in OnUseBtn rely on.
void PopUsePropertyDNA::Gather() {
    dnaDic.clear();
    for (const Ptr<WzBackPackItem>& entry : BackPackSystem::Instance().GetItem(ItemType::Consumables)) {
        const auto dna = entry->item.As<ConsumablesInfo_PropertyDNA>();
        if (dna && dna->user == propertyDNAUser) dnaDic[dna->id] += entry->count;
    }
}

void PopUsePropertyDNA::FillSlots() {
    curIDs = propertyDNAUser == PropertyDNAUser::Pet ? petDNAIDs : playerDNAIDs;
    for (size_t i = 0; i < itemPrefabs.size(); ++i) {
        PropertyDNAItem& slot = *itemPrefabs[i];
        // With 4 slots and 3 IDs the last slot is hidden; IDs beyond the last slot are not shown.
        if (i >= curIDs.size()) {
            Hide(&slot.Owner());
            continue;
        }
        const int id = curIDs[i];
        slot.Init(ItemSystem::Instance().CreateItemInfo(id), dnaDic.contains(id) ? dnaDic[id] : 0);
        Show(&slot.Owner());
    }
    for (const Ref<PropertyDNAItem>& slot : itemPrefabs)
        Hide(slot->selectIcon);
    // Stays 0 when none of the shown kinds is held, and OnUseBtn then uses nothing. Otherwise the
    // first held kind in slot order becomes the choice, also after a use.
    maxCount = 0;
    for (size_t i = 0; i < curIDs.size() && i < itemPrefabs.size(); ++i) {
        if (!dnaDic.contains(curIDs[i])) continue;
        Show(itemPrefabs[i]->selectIcon);
        Choose(itemPrefabs[i]->itemInfo);
        return;
    }
    curDna = nullptr;
    curItemInfo = nullptr;
}

void PopUsePropertyDNA::Choose(const Ptr<IItemInfo>& item) {
    curItemInfo = item;
    curDna = item.As<ConsumablesInfo_PropertyDNA>();
    maxCount = item && dnaDic.contains(item->id) ? dnaDic[item->id] : 0;
    // The count carries over between kinds, within what is held of the new one.
    curCount = std::clamp(curCount, 1, std::max(maxCount, 1));
    if (curDna) {
        endText->SetText(Percent(curDna->addPercent + curBasePropertyEnhance));
        descText->SetText(ToLocalizationText(curDna->describe()));
    }
    selectCount->SetText(std::to_string(curCount));
}

void PopUsePropertyDNA::SetCount(int value) {
    // The inner max keeps the upper bound at 1 or more, as std::clamp needs its bounds in order.
    // With 3 held, 0 becomes 1 and 4 becomes 3; with none held the count stays 1.
    curCount = std::clamp(value, 1, std::max(maxCount, 1));
    ShowPreview();
}

void PopUsePropertyDNA::ShowPreview() {
    selectCount->SetText(std::to_string(curCount));
    if (!curDna) return;
    // A bonus of 0.10 with three items of 0.05 each previews 0.10 + 0.05 * 3 = 0.25, shown as
    // "25.0%".
    endText->SetText(Percent(curBasePropertyEnhance + curDna->addPercent * static_cast<float>(curCount)));
}

void PopUsePropertyDNA::OnUseBtn() {
    // curCount is 1 even when nothing is held, so maxCount has to be tested as well.
    if (maxCount > 0 && curDna) {
        curDna->Use(curCount);
        Gather();
        FillSlots();
        // If a kind is left, Choose has just written the preview from the old bonus, so both texts
        // are set again from the new one.
        curBasePropertyEnhance = PlayerSystem::Instance().playerData()->curBasePropertyEnhance;
        befoText->SetText(Percent(curBasePropertyEnhance));
        // FillSlots may have cleared the choice.
        if (curDna) endText->SetText(Percent(curDna->addPercent + curBasePropertyEnhance));
    }
    if (dnaDic.empty()) Close();
}

// A cost in soul fragments

void PopUseSoulFragment::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    yesBtn->onClick.Add(Answer(0));
    concleBtn->onClick.Add(Closer());
}

void PopUseSoulFragment::OnOpen(const Args& args) {
    // An argument left out blanks its label, since TextArgument gives an empty string for null.
    countText->SetText(TextArgument(args, 0));
    showText->SetText(TextArgument(args, 1));
}

}  // namespace Game::UI
