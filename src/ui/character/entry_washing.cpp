/*
 * Runs the panel that re-rolls an item's entries, plus the list of all entries the item can get.
 * EntryWashing::Init takes the item and fills the current lines, the slot toggles lock entries,
 * and the change button asks the item for a roll, whose answer arrives in TryRandomEntry and fills
 * the new lines. SetBefoEntry then settles on the old or the new set, while OnClose drops the roll
 * and leaves. A successful roll sets pageIndex to 2, which makes the close button ask first.
 * defoLockCount, selectInfos and the lock marks describe the same locks and have to change
 * together.
 */
#include "ui/character/entry_washing.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/tween_animation.h"
#include "engine/base/text.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_task.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/enums/hint.h"
#include "game/data/enums/screen_names.h"
#include "game/data/enums/shop_enums.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/equipment/equipment_info.h"
#include "game/items/item_system.h"
#include "game/progression/role/role_system.h"
#include "game/startup/audio_system.h"
#include "ui/character/entry_text.h"
#include "ui/character/gift_pack_queue.h"
#include "ui/character/player_panel.h"
#include "ui/character/ui_cache.h"
#include "ui/character/wz_message.h"
#include "ui/lobby/num_change.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

// Dims the groups of base entries, which cannot be locked; the other slots get an alpha of 1.
constexpr float kBaseEntryAlpha = 0.4f;
constexpr float kFinishToastDelay = 1;
constexpr char kRerollSound[] = "us_chongzhu_2";
/// Washing's own lines take an ASCII colon; the list of all entries keeps the full-width one.
constexpr std::string_view kLineColon = ":";
constexpr std::string_view kListColon = "\uFF1A";

// Gives an empty reference past the end, so the parallel widget lists may be shorter than the one
// being walked.
template <class T>
Ref<T> At(const std::vector<Ref<T>>& list, size_t index) {
    return index < list.size() ? list[index] : Ref<T>();
}

void SetShown(const Ref<Image>& image, bool isShown) {
    if (image) ShowIfOrHide(image, isShown);
}

// Matches by row ID and not by pointer, so an entry is also recognised in a list of other objects.
// Two entries of one row count as the same, and a missing entry or row matches nothing, not even
// another missing one.
bool SameRow(const Ptr<EntryInfo>& a, const Ptr<EntryInfo>& b) {
    return a && b && a->entryData && b->entryData && a->entryData->ID == b->entryData->ID;
}

}  // namespace

TORVEX_TYPE(EntryPrefab, IPrefabPoolable, descText, icon, effectIcon);
TORVEX_TYPE(ShowEntryAll, Component, closeBtn, entryPrefab, trans);
TORVEX_TYPE(EntryWashing, Component, curEntryTextList, curEntryETextList2, curBuffIconList, curBuffIconList2,
            curBuffEffectIconList, curBuffEffectIconList2, endEntryTextList, endBuffIconList, endBuffEffectIconList,
            btn1, btn2, btn3, btn4, btn5, btn6, btnList, btnList2, selectImage, selectImage2, selectImageList,
            selectImageList2, icons, icons2, groups, groups2, groups3, images, normalColor, disabledColor, countText,
            canLockCount, canLockCount2, numChange, changeBtn, endBtn, befoBtn, closeBtn, infoBtn, showAllBtn,
            befoEntryObj, endEntryObj, endObj, effectObj, tweens, entryAll, effectTime);

std::string EntryLineText(const Ptr<EntryData>& entryData, std::string_view colon) {
    if (!entryData) return "";
    return ToLocalizationText(entryData->name) + std::string(colon) + EntryDescription(*entryData);
}

// A row of all the entries

Ref<EntryPrefab> EntryPrefab::Allocate(const std::string& name) {
    return PoolableUtil::AllocatePrefab<EntryPrefab>(name);
}

// A null entry empties the line and both sprites, so a reused row keeps nothing of its former
// entry.
void EntryPrefab::Init(const Ptr<EntryData>& entryData) {
    descText->SetText(EntryLineText(entryData, kListColon));
    icon->sprite = entryData ? UICache::GetSprite(entryData->icon) : nullptr;
    effectIcon->sprite = entryData ? UICache::GetSprite(entryData->icon2) : nullptr;
}

void ShowEntryAll::OnCreated() {
    closeBtn->onClick.Add(Bind(this, [this] { Hide(&Owner()); }));
}

void ShowEntryAll::Init(const Ptr<IItemInfo>& itemInfo) {
    const auto item = itemInfo.As<IEquipmentInfo>();
    if (!item) return;
    LoadPrefab(item->equipAllEntrys());
    Show(&Owner());
}

// Reuses the rows of earlier calls and allocates only what is lacking. `shown` counts filled rows
// separately from the entries, because null entries take no row: after five rows, a list of three
// with one null fills rows 0 and 1 and hides rows 2 to 4.
void ShowEntryAll::LoadPrefab(const std::vector<Ptr<EntryData>>& entries) {
    size_t shown = 0;
    for (const Ptr<EntryData>& entry : entries) {
        if (!entry) continue;  // an effect without a row of that quality
        Ref<EntryPrefab> row = At(entryPrefabs, shown);
        if (!row) {
            row = EntryPrefab::Allocate(entryPrefab);
            // No row at this index means that `shown` has reached the end of the kept rows, so
            // returning early leaves no row of an earlier item visible.
            if (!row) return;
            GameObjectEx::SetParentZero(&row->Owner(), trans);
            entryPrefabs.push_back(row);
        }
        row->Init(entry);
        Show(&row->Owner());
        ++shown;
    }
    for (size_t i = shown; i < entryPrefabs.size(); ++i) {
        Hide(&entryPrefabs[i]->Owner());
    }
}

// Washing

void EntryWashing::OnCreated() {
    changeBtn->onClick.Add(Bind(this, &EntryWashing::OnChangeBtn));
    // The two sets' toggles of a slot do the same.
    Ref<Button>* named[] = {&btn1, &btn2, &btn3, &btn4, &btn5, &btn6};
    // Buttons 0 to 2 fall back to btnList and 3 to 5 to btnList2 when they are not set. The slot
    // is i % 3, so btn5, at index 4, takes btnList2[1] and toggles slot 1.
    for (size_t i = 0; i < 6; ++i) {
        const auto& list = i < 3 ? btnList : btnList2;
        if (!*named[i]) *named[i] = At(list, i % 3);
        // The slot is captured by value, since `i` has moved on by the time of a click.
        if (*named[i]) (*named[i])->onClick.Add(Bind(this, [this, slot = static_cast<int>(i % 3)] { OnBtn(slot); }));
    }
    endBtn->onClick.Add(Bind(this, &EntryWashing::OnEndBtn));
    befoBtn->onClick.Add(Bind(this, &EntryWashing::OnBefoBtn));
    closeBtn->onClick.Add(Bind(this, &EntryWashing::OnCloseBtn));
    if (infoBtn) infoBtn->onClick.Add(Bind(this, &EntryWashing::OnInfoBtn));
    if (showAllBtn) showAllBtn->onClick.Add(Bind(this, &EntryWashing::OnShowAllBtn));
}

std::int64_t EntryWashing::CardCount() const {
    return BackPackSystem::Instance().GetItemCount(ItemType::Consumables, ConsumablesType::EntryRecastCard);
}

void EntryWashing::Init(bool weapon, const Ptr<IItemInfo>& itemInfo) {
    const auto item = itemInfo.As<IEquipmentInfo>();
    if (!item) return;
    // Item() chooses between the two stored items by this flag, so it is set before ShowPrice
    // reads the item.
    isWeapon = weapon;
    isOpen = true;
    // Starting at 1 instead of 0 reserves one entry that has to stay free. SetDefoSelectEntry adds
    // the base entries on top, so the reset must come before it and ShowLockCount after it.
    defoLockCount = 1;
    entryCount = 0;
    (isWeapon ? weaponInfo : armorCoreInfo) = item;

    entryInfos = item->entries;
    allCount = static_cast<int>(entryInfos.size());
    ShowCurrent(entryInfos);
    SetDefoSelectEntry();
    ShowPrice();
    ShowLockCount();

    Show(&Owner());
    Hide(befoBtn);
    Hide(endBtn);
    Hide(endObj);
    // Remembers the cards on display, which become the starting value of the count change after
    // the next roll.
    curSoul = CardCount();
    numChange->countText->SetText(CappedCount(curSoul));
    pageIndex = 1;
}

// Asks the item afresh each time, so it has to be called after an entry's lock state changes.
void EntryWashing::ShowPrice() {
    if (const auto item = Item()) countText->SetText(std::to_string(item->GetNeedSoul()));
}

// Shows how many more entries can be locked. With 4 entries, 1 of them base, defoLockCount opens
// at 1 + 1 = 2 and the text gets 4 - 2 = 2; after two locks it gets 0.
void EntryWashing::ShowLockCount() {
    const std::string text = ToLocalizationTextFormat("regenerate04", allCount - defoLockCount);
    canLockCount->SetText(text);
    if (canLockCount2) canLockCount2->SetText(text);
}

void EntryWashing::ShowCurrent(const std::vector<Ptr<EntryInfo>>& entries) {
    ShowEntry(entries, curEntryTextList, curBuffIconList, curBuffEffectIconList);
    ShowEntry(entries, curEntryETextList2, curBuffIconList2, curBuffEffectIconList2);
}

// The number of text lines decides how many slots are handled: entries beyond them are not shown,
// and lines without an entry are hidden with their icons. An empty list therefore clears a whole
// side. The entries in the list must not be null themselves, though their row may be.
void EntryWashing::ShowEntry(const std::vector<Ptr<EntryInfo>>& entryList, const Lines& entryText,
                             const Icons& buffIcon, const Icons& buffeffectIcon) {
    for (size_t i = 0; i < entryText.size(); ++i) {
        const Ptr<EntryData> data = i < entryList.size() ? entryList[i]->entryData : nullptr;
        const Ref<Image> icon = At(buffIcon, i);
        const Ref<Image> effect = At(buffeffectIcon, i);
        if (!data) {
            Hide(entryText[i]);
            SetShown(icon, false);
            SetShown(effect, false);
            continue;
        }
        entryText[i]->SetText(EntryLineText(data, kLineColon));
        entryText[i]->color = ItemSystem::GetColorByQuality(data->quality);
        Show(entryText[i]);
        if (icon) icon->sprite = UICache::GetSprite(data->icon);
        // The effect sprite depends on `icon` being set, not on `icon2`; otherwise the image keeps
        // its present sprite.
        if (effect && !data->icon.empty()) effect->sprite = UICache::GetSprite(data->icon2);
        SetShown(icon, true);
        SetShown(effect, true);
    }
}

// Prepares each slot by its entry: a base entry is dimmed, marked and counted as locked, and any
// other entry gets its toggles. It only adds to defoLockCount, so a second call without a reset to
// 1 would count the base entries twice.
void EntryWashing::SetDefoSelectEntry() {
    for (size_t i = 0; i < btnList.size(); ++i) {
        const Ptr<EntryInfo> entry = i < entryInfos.size() ? entryInfos[i] : nullptr;
        const bool isBase = entry && entry->entryType == EntryGroupType::Equip_Base;
        // An empty slot is neither base nor lockable: it keeps full alpha but loses its toggles.
        const bool isLockable = entry && !isBase;
        for (const auto* list : {&groups, &groups2, &groups3}) {
            if (const Ref<FadeGroup> group = At(*list, i)) group->alpha = isBase ? kBaseEntryAlpha : 1;
        }
        SetShown(At(icons, i), isBase);
        SetShown(At(icons2, i), isBase);
        for (const auto* list : {&btnList, &btnList2}) {
            if (const Ref<Button> toggle = At(*list, i)) {
                ShowIfOrHide(toggle, isLockable);
                toggle->interactable = isLockable;
            }
        }
        if (isBase) ++defoLockCount;
    }
}

// The two pairs of images are opposites, so each slot shows either its locked or its unlocked
// marks in both sets.
void EntryWashing::SetLockMarks(size_t index, bool isLocked) {
    SetShown(At(selectImage, index), isLocked);
    SetShown(At(selectImage2, index), isLocked);
    SetShown(At(selectImageList, index), !isLocked);
    SetShown(At(selectImageList2, index), !isLocked);
}

void EntryWashing::TintImages(Color color) {
    for (const Ref<Image>& image : images) {
        image->color = color;
    }
}

// Toggles the lock of one slot. The entry's own flag, selectInfos, the marks and defoLockCount all
// move in the same branch, and a refused lock changes none of them.
void EntryWashing::OnBtn(int index) {
    if (index < 0 || static_cast<size_t>(index) >= entryInfos.size()) return;
    selectInfo = entryInfos[index];
    const auto held = std::ranges::find_if(selectInfos, [&](const auto& entry) { return SameRow(entry, selectInfo); });
    if (held != selectInfos.end()) {
        selectInfos.erase(held);
        SetLockMarks(index, false);
        // The entry's flag changes before ShowPrice, because the price the item reports includes
        // the locks.
        selectInfo->Lock(false);
        --defoLockCount;
        ShowPrice();
        TintImages(normalColor);
    } else if (allCount - defoLockCount < 1) {
        // Reached when only the reserved entry is left. With 4 entries, 1 of them base, two locks
        // bring defoLockCount to 4, so a third lock finds 4 - 4 = 0 and is refused.
        WzMessage::ShowMsgById("regenerate14", 1, NotifyType::Top, NotifySubType::Red);
    } else {
        selectInfos.push_back(selectInfo);
        selectInfo->Lock(true);
        SetLockMarks(index, true);
        ++defoLockCount;
        ShowPrice();
        TintImages(disabledColor);
    }
    ShowLockCount();
}

void EntryWashing::OnChangeBtn() {
    if (const auto item = Item()) {
        // The outcome is handled in the callback alone; this method does not look at a result.
        item->TryRandomEntry(Bind(this, &EntryWashing::TryRandomEntry));
    }
    ShowPrice();
    ++entryCount;
}

void EntryWashing::TryRandomEntry(int code, const std::vector<Ptr<EntryInfo>>& befoEntrys,
                                  const std::vector<Ptr<EntryInfo>>& newEntrys) {
    if (code == RecastResult::kLacksCards) {
        WzMessage::ShowMsgById("exw130", 1, NotifyType::Top, NotifySubType::Red);
        return;
    }
    // Any other code leaves the panel, its locks and an earlier roll as they were.
    if (code != RecastResult::kRolled) return;

    pageIndex = 2;
    // Works on a copy, since the order of the new entries may be changed below.
    endEntrys = newEntrys;
    Hide(befoEntryObj);
    ShowCurrent(befoEntrys);

    // The entry that was locked last keeps its line among the new ones.
    if (selectInfo) {
        // The rolled list is searched by row ID, but entryInfos by pointer, because selectInfo was
        // taken from that very list.
        const auto from =
            std::ranges::find_if(endEntrys, [&](const auto& entry) { return SameRow(entry, selectInfo); });
        const auto at = std::ranges::find(entryInfos, selectInfo);
        if (from != endEntrys.end() && at != entryInfos.end()) {
            // Capped at the last index, which is still a valid insert position once one entry has
            // been erased. If the entry sat at index 2 and comes back first in X, A, B, C, erasing
            // leaves A, B, C and inserting at 2 gives A, B, X, C.
            const auto to = std::min<size_t>(at - entryInfos.begin(), endEntrys.size() - 1);
            Ptr<EntryInfo> moved = std::move(*from);
            endEntrys.erase(from);
            endEntrys.insert(endEntrys.begin() + static_cast<std::ptrdiff_t>(to), std::move(moved));
        }
    }

    AudioSystem::PlayAudio(kRerollSound);
    ShowEntry(endEntrys, endEntryTextList, endBuffIconList, endBuffEffectIconList);
    Show(endBtn);
    Show(endObj);
    Show(befoBtn);
    Show(endEntryObj);

    // Stops the message of the previous roll, so rolls in quick succession end in one message.
    if (finishTask) finishTask->Stop();
    finishTask = TimeTask::Allocate(kFinishToastDelay, 1, false)
                     ->AddEndListener(Unowned(
                         [] { WzMessage::ShowMsgById("regenerate12", 1, NotifyType::Top, NotifySubType::Blue); }))
                     .Start();

    for (const Ref<TweenAnimation>& tween : tweens) {
        tween->Restart();
    }
    if (effectObj) {
        Hide(effectObj);
        Show(effectObj);
        // Without this stop, the timer of an earlier roll would hide the effect early: at an
        // effectTime of 1.5, a roll 1 after the last one would keep its effect for only 0.5.
        if (effectTask) effectTask->Stop();
        effectTask =
            TimeTask::Allocate(effectTime, 1, false)->AddEndListener(Bind(this, [this] { Hide(effectObj); })).Start();
    }

    const std::int64_t cards = CardCount();
    // Needs the old count as well as the new one, so curSoul is overwritten only afterwards.
    numChange->Init(curSoul, cards, 0);
    curSoul = cards;
}

// The choice takes effect through `onYes`, the pop-up's listener, so work that depends on the
// answer belongs there and not after the call.
void EntryWashing::Ask(std::string_view key, Callback<void()> onYes) {
    UIMgr::Pop(PopPanel::Create(PopName::PopSelect, {ToLocalizationText(key), Hint::EntryWashing})
                   .AddListener(onYes)
                   .SetBlur(true),
               PopType::Now);
}

void EntryWashing::OnEndBtn() {
    pageIndex = 1;
    Ask("regenerate15", Bind(this, [this] { SetBefoEntry(false); }));
}

void EntryWashing::OnBefoBtn() {
    pageIndex = 1;
    // Without rolled entries there is nothing to choose between, so the button simply leaves the
    // panel.
    if (endEntrys.empty()) return OnClose();
    Ask("regenerate16", Bind(this, [this] { SetBefoEntry(true); }));
}

void EntryWashing::OnCloseBtn() {
    // A value of 2 means that a roll has come in, and leaving would drop it; hence the question.
    if (pageIndex == 1) return OnClose();
    Ask("regenerate17", Bind(this, &EntryWashing::OnClose));
}

void EntryWashing::OnInfoBtn() {
    UIMgr::Pop(PopPanel::Create(PopName::PopCountInfoShow, {UIName::Player}).SetBlur(true), PopType::Now);
}

void EntryWashing::OnShowAllBtn() {
    if (entryAll) entryAll->Init(Item());
}

// Ends a roll with the old entries (true) or the new ones (false), then returns the panel to its
// state before a roll, with no locks held, so that the player can roll again.
void EntryWashing::SetBefoEntry(bool isBefo) {
    const Ptr<IEquipmentInfo> item = Item();
    if (!item) return;
    if (isBefo) {
        Show(befoEntryObj);
        Hide(endEntryObj);
        pageIndex = 1;
    } else {
        // The new entries are taken over before CancleRandomEntry drops the roll further down.
        // `onKept` and the re-read of item->entries follow, so both meet the updated item.
        item->UpdateEntryInfo();
        if (onKept) onKept();
        entryInfos = item->entries;
        ShowCurrent(entryInfos);
    }

    defoLockCount = 1;
    TintImages(normalColor);
    selectInfos.clear();
    for (size_t i = 0; i < btnList.size(); ++i) {
        for (const auto* list : {&btnList, &btnList2}) {
            if (const Ref<Button> toggle = At(*list, i)) toggle->interactable = true;
        }
        SetLockMarks(i, false);
    }

    item->CancleRandomEntry();
    endEntrys.clear();
    ShowEntry({}, endEntryTextList, endBuffIconList, endBuffEffectIconList);
    // Runs after the loop above, which made every toggle interactable, and takes that back for
    // base and empty slots. It also counts the base entries again from 1.
    SetDefoSelectEntry();
    ShowLockCount();
    // Every entry is unlocked now, so the price drops the locks' share.
    ShowPrice();

    Hide(endObj);
    Hide(befoBtn);
    Hide(endEntryObj);
    Hide(endBtn);
    Show(befoEntryObj);
    if (selectInfo) {
        selectInfo->Lock(false);
        selectInfo = nullptr;
    }
}

void EntryWashing::OnClose() {
    for (size_t i = 0; i < btnList.size(); ++i) {
        for (const auto* list : {&btnList, &btnList2}) {
            if (const Ref<Button> toggle = At(*list, i)) toggle->interactable = true;
        }
        SetLockMarks(i, false);
    }
    // The flags live on the entries, so they are cleared while selectInfos still tells which ones
    // are held.
    for (const Ptr<EntryInfo>& entry : selectInfos) {
        entry->Lock(false);
    }
    selectInfos.clear();
    if (const auto item = Item()) item->CancleRandomEntry();
    TintImages(normalColor);
    endEntrys.clear();

    Hide(&Owner());
    Hide(endObj);
    Hide(befoBtn);
    ShowEntry({}, endEntryTextList, endBuffIconList, endBuffEffectIconList);
    Hide(endEntryObj);
    Show(befoEntryObj);

    // Both timers are stopped, so neither the message nor the hiding of the effect comes after the
    // panel has closed.
    if (effectTask) effectTask->Stop();
    pageIndex = 1;
    if (effectObj) Hide(effectObj);
    if (finishTask) finishTask->Stop();
    selectInfo = nullptr;
    isOpen = false;

    // The player's screen may not exist; then only the refresh and the score are left out.
    if (const Ref<PlayerPanelView> panel = PlayerPanelView::staticView) {
        panel->RefreshCurPage();
        // One decimal, truncated.
        const auto tenths = static_cast<int>(RoleSystem::Instance().GetRoleCombatScore() * 10);
        // A score of 12.37 becomes 123 tenths, which gives 123 / 10 = 12 and 123 % 10 = 3, shown
        // as "12.3".
        panel->Widgets().scoreChange->countText->SetText(Format("{0}.{1}", tenths / 10, tenths % 10));
    }

    // Hands over how often the change button was pressed since Init.
    QueuePushedGiftPack(PushTime::P4, entryCount);
}

}  // namespace Game::UI
