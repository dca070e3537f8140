/*
 * Runs the two chest pop-ups on one shared sequence: the showing is reset, a timeline or a short
 * wait runs, the reveal fills in the results, and a timer closes the pop-up. ChestOpeningPop owns
 * the sequence, while the derived classes supply the data in OnOpen and the view in OnReveal. The
 * counter showing_ ties a timeline to the showing that started it, so a late stop event is
 * dropped. dealChestData must be set before PlayOpening, which hands it to the timeline.
 */
#include "ui/shop/chest_popups.h"

#include "engine/base/text.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/splite_key.h"
#include "framework/core/time/time_task.h"
#include "framework/resources/audio/audio.h"
#include "game/battle/timelines/wz_time_line.h"
#include "game/data/config/item_data.h"
#include "game/data/config/shop_data.h"
#include "game/data/data_system.h"
#include "game/items/item_system.h"
#include "game/items/plain_items.h"
#include "game/startup/audio_system.h"
#include "ui/character/item_prefab.h"
#include "ui/character/reward_list.h"
#include "ui/character/ui_cache.h"
#include "ui/popups/pop_arguments.h"

namespace Game::UI {

TORVEX_TYPE(ChestOpeningPop, PopPanel, openChest, top, mid, itemImage, nameText, countText, descText, firstBtn,
            secondBtn, btn, openChestSound, closeWaitTime);
TORVEX_TYPE(PopBuyItem, ChestOpeningPop, transParent, otherItemSound, waitTime);
TORVEX_TYPE(PopOpenBackChest, ChestOpeningPop, items);

using GameObjectEx::Hide;
using GameObjectEx::Show;

namespace {

constexpr char kChestTimeLine[] = "TBOX_Region1_TL";
constexpr char kChestSound[] = "us_baoxiang";

/// The amount that a chest's icons and count show: the lower bound of its gold.
std::string AmountText(const DealChestData& chest) {
    // The bound stays text and is not parsed: a range of 100 and 200 gives "100".
    const std::vector<std::string> bounds = Split(chest.dealGold, SpliteKey::splite1);
    return bounds.empty() ? "" : bounds.front();
}

void StopTask(Ptr<TimeTask>& task) {
    // The field is emptied before Stop runs, so a second call finds nothing to stop.
    if (const Ptr<TimeTask> running = std::exchange(task, nullptr)) running->Stop();
}

}  // namespace

// ---- What both share

void ChestOpeningPop::BindButtons() {
    // Each derived Init calls this once, after the base Init. A second call would add the handlers
    // twice.
    firstBtn->onClick.Add(Bind(this, &ChestOpeningPop::OnFirstBtn));
    secondBtn->onClick.Add(Bind(this, &ChestOpeningPop::OnSecondBtn));
    btn->onClick.Add(Closer());
}

void ChestOpeningPop::ResetShowing() {
    // A new number makes the stop event of any earlier timeline stale before this showing starts
    // anything.
    ++showing_;
    isRevealed_ = false;
    Hide(openChest);
    Owner().MoveToFirstSibling();
    Hide(nameText);
    Hide(countText);
    Hide(descText);
    Show(firstBtn);
    Hide(secondBtn);
}

void ChestOpeningPop::PlayOpening() {
    Hide(itemImage);
    Hide(top);
    Hide(mid);
    chestSound_ = AudioSystem::PlayAudio(kChestSound);
    timeLine_ = TimeLine::Allocate(kChestTimeLine);
    // Without a timeline no stop event will come, so its end is run by hand; otherwise the pop-up
    // would wait for the button.
    if (!timeLine_) return OnTimeLineStop(showing_);

    // Captured by value, because showing_ may have moved on by the time the timeline stops.
    const int showing = showing_;
    timeLine_->AddStopListener(Bind(this, [this, showing] { OnTimeLineStop(showing); }));
    timeLine_->Play({dealChestData});
}

void ChestOpeningPop::OnTimeLineStop(int showing) {
    timeLine_ = nullptr;
    // OnClose raises showing_ before it breaks the timeline, so a stop caused by the close carries
    // the old number and reveals nothing.
    if (showing != showing_) return;

    Reveal();
    Hide(firstBtn);
    Show(secondBtn);
    Show(top);
    if (const Ptr<Audio> sound = std::exchange(chestSound_, nullptr)) sound->Stop();
}

void ChestOpeningPop::Reveal() {
    // A purchase's reveal plays its sound and starts its close once, whichever of "open now" and the crate comes first.
    if (std::exchange(isRevealed_, true) && !RevealsAgain()) return;

    OnReveal();
    // A repeated reveal replaces the running timer, so the wait counts from the latest one: with 3
    // seconds, reveals at 1 and 2 seconds close at 5.
    StopTask(closeTask);
    closeTask = TimeTask::Allocate(closeWaitTime, 1)->AddEndListener(Bind(this, [this] { Close(); })).Start();
}

void ChestOpeningPop::ShowTexts(const std::string& name, const std::string& describe, const std::string& count) {
    nameText->SetText(ToLocalizationText(name));
    descText->SetText(ToLocalizationText(describe));
    // An empty count leaves the star alone.
    countText->SetText(Format("*{0}", count));
    Show(nameText);
    Show(descText);
    Show(countText);
}

void ChestOpeningPop::OnFirstBtn() {
    // Leaves the timeline running; its end still comes through OnTimeLineStop, which shows top and
    // stops the sound.
    Reveal();
    Hide(firstBtn);
    Show(secondBtn);
}

void ChestOpeningPop::OnSecondBtn() {
    StopTask(closeTask);
    Hide(secondBtn);
    Close();
}

void ChestOpeningPop::OnClose() {
    ++showing_;
    StopTask(closeTask);
    if (const Ptr<Audio> sound = std::exchange(chestSound_, nullptr)) sound->Stop();
    // The crate would stay over the screen; its end now belongs to no showing.
    if (const Ref<TimeLineObject> timeLine = std::exchange(timeLine_, nullptr)) timeLine->Break();
    Hide(openChest);
    // Comes last, so the listener finds the close timer, the sound and the timeline already ended.
    CallbackAt(0)();
}

// ---- After a purchase

void PopBuyItem::Init(const PopPanelInfo& info) {
    ChestOpeningPop::Init(info);
    BindButtons();
    // Added on top of the handlers from BindButtons, so that leaving the short wait by either
    // button also drops its pending task.
    firstBtn->onClick.Add(Bind(this, &PopBuyItem::StopOpenTask));
    btn->onClick.Add(Bind(this, &PopBuyItem::StopOpenTask));
}

void PopBuyItem::OnOpen(const Args& args) {
    itemList.clear();
    // Anything but a list leaves itemList empty, and entries that are not item infos are skipped.
    if (const Value list = ArgumentAt(args, 0); list.Is<Args>()) {
        for (const Value& item : list.As<Args>()) {
            if (const auto info = item.As<Ptr<IItemInfo>>()) itemList.push_back(info);
        }
    }
    dealShopData = ArgumentAt(args, 1).As<Ptr<DealShopData>>();
    isOk = true;
    ResetShowing();
    // Has to come before PlayOpening, which hides the itemImage that this shows.
    SetInfo();

    dealChestData = nullptr;
    if (dealShopData) {
        const int id = dealShopData->itemId;
        dealChestData =
            DataSystem::GetConfigTable<DealChestData>()->Where([id](const DealChestData& row) { return row.ID == id; });
        if (const Ptr<ItemData> item = ItemSystem::Instance().GetItemDataById(id); dealChestData && item) {
            // The quality is taken from the item row and must be in place before the timeline
            // receives the chest row.
            dealChestData->quality = item->quality;
        }
    }
    // A purchase without a shop row or a chest row has no dealChestData and takes the short wait
    // too.
    if (dealChestData && (dealChestData->type == DealChestType::Core || dealChestData->type == DealChestType::Weapon)) {
        PlayOpening();
    } else {
        StartShortWait();
    }
}

void PopBuyItem::SetInfo() {
    for (const Ptr<IItemInfo>& item : itemList) {
        Show(itemImage);
        // Each pass overwrites the sprite, so the last item's icon stays.
        itemImage->sprite = UICache::GetSprite(item->icon());
        // The flag is spent on the first item: a purchase of five plays the sound once.
        if (std::exchange(isOk, false)) AudioSystem::PlayAudio(otherItemSound);
    }
}

void PopBuyItem::StartShortWait() {
    Show(itemImage);
    Show(mid);
    StopOpenTask();
    openTask = TimeTask::Allocate(waitTime, 1)
                   ->AddEndListener(Bind(this,
                                         [this] {
                                             Reveal();
                                             Hide(firstBtn);
                                             Show(secondBtn);
                                         }))
                   .Start();
}

void PopBuyItem::StopOpenTask() {
    StopTask(openTask);
}

void PopBuyItem::OnReveal() {
    // An empty purchase shows no texts, but Reveal still starts the close timer after this
    // returns.
    if (itemList.empty()) return;

    const Ptr<IItemInfo>& first = itemList.front();
    if (const auto chest = first.As<DealChestInfo>()) {
        // The purchase opened the chest: the reveal only shows what it gave.
        Hide(itemImage);
        ShowChestRows(chest->given);
        AudioSystem::PlayAudio(openChestSound);
        return;
    }
    // The first item stands for the whole list: three entries show its name and "*3".
    ShowTexts(first->name(), first->describe(), std::to_string(itemList.size()));
}

void PopBuyItem::ShowChestRows(const ItemShows& rows) {
    showList = rows;
    Show(openChest);
    const std::string amount = dealChestData ? AmountText(*dealChestData) : "";
    std::string name;
    std::string describe;
    transParent->Clear();
    for (const Ptr<ItemShow>& row : rows) {
        ItemPrefab& icon = transParent->Add(row, Hint::PopShow);
        icon.SetItemCountText(amount);
        // Overwritten by each row, so the texts describe the last one, while the icons all carry
        // the same amount.
        name = row->name;
        describe = row->describe;
    }
    ShowTexts(name, describe, amount);
}

void PopBuyItem::OnClose() {
    // The wait and the icons go before the base close, whose last step hands control to callback
    // 0.
    StopOpenTask();
    // Only the icons that this pop-up handed out.
    transParent->Clear();
    ChestOpeningPop::OnClose();
}

// ---- From the backpack

void PopOpenBackChest::Init(const PopPanelInfo& info) {
    ChestOpeningPop::Init(info);
    BindButtons();
}

void PopOpenBackChest::OnOpen(const Args& args) {
    chestInfo = ArgumentAt(args, 0).As<Ptr<IItemInfo>>();
    showList.clear();
    if (const Value rows = ArgumentAt(args, 1); rows.Is<Args>()) {
        for (const Value& row : rows.As<Args>()) {
            if (const auto show = row.As<Ptr<ItemShow>>()) showList.push_back(show);
        }
    }
    const auto chest = chestInfo.As<DealChestInfo>();
    dealChestData = chest ? chest->basicData : nullptr;
    // A chest row exists only if chestInfo held a chest, so chestInfo is not null here.
    if (dealChestData) dealChestData->quality = chestInfo->quality();

    ResetShowing();
    PlayOpening();
}

void PopOpenBackChest::OnReveal() {
    // Can run twice in one showing, so every step sets its state outright and adds nothing.
    Hide(itemImage);
    Show(openChest);
    const std::string amount = dealChestData ? AmountText(*dealChestData) : "";
    std::string name;
    std::string describe;
    // The slots are fixed and the rows vary: with 5 slots and 3 rows, slots 0 to 2 are filled, 3
    // and 4 are hidden. Rows beyond the last slot are not shown.
    for (std::size_t index = 0; index < items.size(); ++index) {
        if (index >= showList.size()) {
            Hide(items[index]);
            continue;
        }
        const Ptr<ItemShow>& row = showList[index];
        items[index]->InitItemShow(row, Hint::PopShow);
        items[index]->Owner().SetLocalScale(Vector3(1));
        items[index]->SetItemCountText(amount);
        Show(items[index]);
        name = row->name;
        describe = row->describe;
    }
    ShowTexts(name, describe, amount);
    AudioSystem::PlayAudio(openChestSound);
}

}  // namespace Game::UI
