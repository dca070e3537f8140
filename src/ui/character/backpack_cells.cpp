/*
 * Draws backpack items and worn equipment in three kinds of tappable cell: a pooled grid cell, a
 * recycled list row and an equipment slot. Each holds a BackPackItemPrefab, which keeps either a
 * backpack entry or an equipped item and paints its marks from it. Selection is shared through
 * static lists and references plus flags on the drawings, so a tap on one cell also resets others.
 * Pop-ups are closed by a broadcast event, which has to go out before a new detail is opened. A
 * grid cell needs SetView before Init, and a list row needs dataList filled before UpdateView.
 */
#include "ui/character/backpack_cells.h"

#include <algorithm>

#include "engine/animation/tweens.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/reflection.h"
#include "framework/core/events/event_center.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/item_data.h"
#include "game/data/enums/screen_names.h"
#include "game/data/event_id.h"
#include "game/data/player/player_data.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/consumables_info.h"
#include "game/items/equipment/equipment_info.h"
#include "game/items/item_system.h"
#include "game/items/plain_items.h"
#include "game/progression/player_system.h"
#include "game/progression/role/role_system.h"
#include "game/startup/audio_system.h"
#include "ui/character/player_panel.h"
#include "ui/character/ui_cache.h"
#include "ui/character/wz_message.h"
#include "ui/popups/pop_un_lock.h"
#include "ui/showcase/ui3d_show_system.h"
#include "ui/summary/player_summary.h"
#include "ui/summary/summary_panel.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

constexpr float kSelectedScale = 1.1f;
constexpr float kSelectSeconds = 0.1f;
constexpr float kFillDimming = 0.08f;
constexpr float kQualityFillAlpha = 0.35f;

// No pop-up is held by the cells: closing is a broadcast, so it can be sent whether or not a
// detail is open.
void CloseItemPopUps() {
    EventCenter::SendEvent(EventType::UI, EventID::OnClosePopBtn);
}

// Null means that the item is not equipment, which ShowCombatIcon uses to leave such items without
// comparison marks.
const IEquipmentData* EquipmentRowOf(const Ptr<IItemInfo>& item) {
    const auto equipment = item.As<IEquipmentInfo>();
    return equipment ? &equipment->equipmentData() : nullptr;
}

/// The tip of each bullet kind; a kind without one shows none.
int TipIndex(BulletType bullet) {
    switch (bullet) {
        case BulletType::Normal:
            return 1;
        case BulletType::Shrapnel:
            return 2;
        case BulletType::Rocket:
            return 3;
        case BulletType::Pistol:
            return 0;
        default:
            return -1;
    }
}

/// The fill of a quality frame that has no sprite of its own.
Color QualityFill(Quality quality) {
    const Color color = ItemSystem::GetColorByQuality(quality);
    return Color(color.r, color.g, color.b, kQualityFillAlpha);
}

// Any index outside the list gives null instead of a read out of bounds. This lets TipIndex answer
// -1 for a bullet without a tip: SpriteAt(list, -1) is null and the caller hides the image.
Ptr<Sprite> SpriteAt(const std::vector<Ptr<Sprite>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : nullptr;
}

/// The cells of the open grid that hold entries.
std::vector<Ref<BackItemPrefab>> UsedCells() {
    const auto& cells = PlayerPanelView::backItems;
    // The count of entries and the number of cells built can differ, so the smaller one bounds the
    // range: 30 entries over 24 cells give 24, and the iterator below stays within the vector.
    const int used = std::min(BackPackSystem::Instance().GetUsedBoxCount(), static_cast<int>(cells.size()));
    return {cells.begin(), cells.begin() + used};
}

/// The melee box of each open panel that has one goes back to rest, as its own close button leaves it.
void ReleaseMeleeBoxes() {
    if (const Ref<PlayerPanelView> panel = PlayerPanelView::staticView; panel && panel->isOpen) {
        panel->OnMeleeCloseBtn();
    }
    const Ref<SummaryPanelView> summaryPanel = SummaryPanelView::summaryPanelView;
    if (const Ref<PlayerSummary> summary = PlayerSummary::playerSummary;
        summary && summaryPanel && summaryPanel->isOpen) {
        summary->MeleeCloseBtn();
    }
}

}  // namespace

TORVEX_TYPE(BackPackBoxPrefab, Component, boxBg, boxLock, frameImage, unlock, witeTime, closeBtn);
TORVEX_TYPE(BackPackItemPrefab, Component, itemFrame, itemBg, itemIcon, itemTip, alloyIcon, count, btn, sprites,
            sprites2, bulletTypeList, backPackBoxPrefab, itemQualityImage, itemQualityImage2, redImage, countImage,
            loadWeaponSound);
TORVEX_TYPE(BackItemPrefab, Component, box, itemPrefab, cantUseIcon, highImage, lowImage, selectIcon, selectIcon2,
            rightIcon, btn, group);
TORVEX_TYPE(BackItem, Component, highImage, lowImage, hellRoadIcon, cantUseIcon, maskColor, nomroColor, box, item, btn);
TORVEX_TYPE(PlayerEquipBox, Component, subTypeString, item, curImage, bgIcon, btn, bg);

// The cast yields null for anything that is not a material, so the type is read only on a real
// MaterialInfo.
bool IsLitterItem(const IItemInfo& item) {
    const auto* material = dynamic_cast<const MaterialInfo*>(&item);
    return material && material->basicData->type == MaterialType::Litter;
}

// The box

void BackPackBoxPrefab::OnCreated() {
    if (boxLock) boxLock->onClick.Add(Bind(this, &BackPackBoxPrefab::OnBoxLock));
    if (closeBtn) closeBtn->onClick.Add(Bind(this, &BackPackBoxPrefab::OnCloseBtn));
}

void BackPackBoxPrefab::OnCloseBtn() {
    CloseItemPopUps();
}

// The close event goes out before the unlock pop-up is made, so it cannot reach the one being
// opened. The purchase comes back through OnBoxesBought.
void BackPackBoxPrefab::OnBoxLock() {
    CloseItemPopUps();
    UIMgr::Pop(
        PopPanel::Create(PopName::PopUnLock).AddListener(Bind(this, &BackPackBoxPrefab::OnBoxesBought)).SetBlur(true),
        PopType::Now);
}

void BackPackBoxPrefab::OnBoxesBought() {
    // A box with a view belongs to the grid, and its panel unlocks directly. The number of boxes
    // is read from PopUnLock when the listener runs, not when the pop-up opens.
    if (view) {
        view->Unlock(PopUnLock::boxCount);
        return;
    }
    // The box of a row of another list: the player's screen unlocks its boxes and is drawn again.
    const Ref<PlayerPanelView> panel = PlayerPanelView::staticView;
    if (!panel) return;
    panel->Unlock(PopUnLock::boxCount);
    panel->OnRefreashUI();
}

void BackPackBoxPrefab::OnUnlock() {
    // A hide still pending from an earlier unlock is stopped first; otherwise it would cut short
    // the effect that starts now.
    showTask.Stop();
    Show(unlock);
    Hide(boxLock);
    showTask.Start(witeTime, Bind(this, [this] { Hide(unlock); }));
}

void BackPackBoxPrefab::BackPackBoxFrameState(bool state) {
    isSelected = state;
    ShowIfOrHide(frameImage, state);
}

// The drawing

Ptr<IItemInfo> BackPackItemPrefab::Item() const {
    // The backpack entry takes precedence over the equipped item. SetItemInfo and ShowEquip each
    // clear the other's field, so a drawing that changes its role does not report its former item.
    if (info) return info->item;
    return equipInfo;
}

void BackPackItemPrefab::SetInfo(const Ptr<WzBackPackItem>& entry, const Ref<PlayerPanelView>& panel, int index) {
    itemIndex = index;
    SetItemInfo(entry);
    view = panel;
}

// The entry and its item must not be null, as both are dereferenced. The entry is stored first
// because SetCountShow and SetTypeShoe read it back from the fields.
void BackPackItemPrefab::SetItemInfo(const Ptr<WzBackPackItem>& entry) {
    info = entry;
    equipInfo = nullptr;
    SetCountShow();
    SetTypeShoe();
    SetItemIcon(entry->item->id);
    ChangerImage(entry->item->quality());
}

void BackPackItemPrefab::ChangerImage(Quality shown) {
    // Without sprites of their own, the frames take the quality's colour.
    quality = shown;
    // The quality's numeric value is the index into both sprite lists, so their order has to
    // follow the enumeration.
    const int index = static_cast<int>(quality);
    const Color color = ItemSystem::GetColorByQuality(quality);
    if (itemQualityImage) {
        itemQualityImage->sprite = SpriteAt(sprites, index);
        if (sprites.empty()) itemQualityImage->color = QualityFill(quality);
    }
    if (itemQualityImage2) {
        itemQualityImage2->sprite = SpriteAt(sprites2, index);
        // The second frame shows its quality in the border at full colour, while the first one is
        // filled with the translucent colour of QualityFill.
        if (sprites2.empty()) itemQualityImage2->borderColor = color;
    }
    ShowIfOrHide(redImage, quality == Quality::Red);
}

void BackPackItemPrefab::Tint(const Color& tint) {
    itemIcon->color = tint;
    if (!itemQualityImage) return;
    // The base colour is worked out afresh from the quality on each call, not read from the image,
    // so repeated tints do not pile up. With sprites the base is white, which leaves the tint
    // itself; without them it is the quality's fill.
    const Color untinted = sprites.empty() ? QualityFill(quality) : Color(1, 1, 1, 1);
    itemQualityImage->color = untinted * tint;
}

// The id has to resolve to a row of item data, since the result is dereferenced without a test.
void BackPackItemPrefab::SetItemIcon(int id) {
    itemIcon->sprite = UICache::GetSprite(ItemSystem::Instance().GetItemDataById(id)->icon);
}

void BackPackItemPrefab::SetCountShow() {
    if (!info) return;
    // The badge depends on how far the item can stack, not on how many there are: a single unit of
    // a stackable item still shows it, and an item with a stack limit of 1 does not.
    ShowIfOrHide(countImage, info->item->stackMax() > 1);
    count->SetText(std::to_string(info->count));
}

void BackPackItemPrefab::SetTypeShoe() {
    const Ptr<IItemInfo> item = Item();
    if (!item) {
        Hide(itemTip);
        return;
    }
    // Weapons may show both a bullet tip and the alloy mark, armour cores only the alloy mark,
    // other items neither. A pistol, for example, gives tip 0 and shows the first sprite of
    // bulletTypeList, or no tip if that list is empty.
    if (const auto weapon = item.As<WeaponInfo>()) {
        const int tip = TipIndex(weapon->basicData->bulletType);
        const Ptr<Sprite> sprite = SpriteAt(bulletTypeList, tip);
        ShowIfOrHide(itemTip, sprite != nullptr);
        if (sprite) itemTip->sprite = sprite;
        ShowIfOrHide(alloyIcon, weapon->basicData->isAlloy);
    } else if (const auto core = item.As<ArmorCoreInfo>()) {
        Hide(itemTip);
        ShowIfOrHide(alloyIcon, core->basicData->isAlloy);
    } else {
        Hide(itemTip);
        Hide(alloyIcon);
    }
}

// Turns the drawing into that of a worn item. The icon and the quality frame are not touched here,
// so they need SetItemIcon and ChangerImage from the caller.
void BackPackItemPrefab::ShowEquip(const Ptr<IItemInfo>& item) {
    info = nullptr;
    equipInfo = item;
    SetTypeShoe();
    Show(&Owner());
    Hide(itemBg);
    // This has to follow SetTypeShoe, which shows the tip again for a weapon; a worn item keeps
    // just the alloy mark from that call.
    Hide(itemTip);
    Hide(count);
}

void BackPackItemPrefab::ShowEquipInfo(UIName uiName) {
    if (const auto weapon = equipInfo.As<WeaponInfo>()) {
        // The weapon is kept in a field because SetUI3DShow, the callback handed to LoadWeapon,
        // takes no argument and reads it from there.
        weaponInfo = weapon;
        AudioSystem::PlayAudio(loadWeaponSound);
        UI3DShowSystem::Instance().LoadWeapon(weapon->id, Bind(this, &BackPackItemPrefab::SetUI3DShow));
    }
    UIMgr::Pop(PopPanel::Create(PopName::PopItemInfo, {equipInfo, false, Ref<BackPackItemPrefab>(this), uiName})
                   .SetBack(false),
               PopType::Now);
}

void BackPackItemPrefab::SetUI3DShow() {
    if (!weaponInfo) return;
    // The showcase has one switch for pistols and another for the rest of the weapons, so the kind
    // is read from the weapon kept by ShowEquipInfo.
    if (weaponInfo->basicData->weaponType == WeaponType::Pistol) {
        UI3DShowSystem::Instance().OnPlayerChangePistolWeapon();
    } else {
        UI3DShowSystem::Instance().OnPlayerChangeOtherWeapon();
    }
}

void BackPackItemPrefab::ShowItemInfo(int index, bool sell) {
    // The flag is stored before the selection changes, because ItemframShow passes it on to the
    // detail pop-up.
    isSell = sell;
    SetSelectIconHide(index);
}

// Makes the selection of the grid exclusive and toggles it. With cell 3 selected, a tap on 5
// deselects 3, finds no match and opens 5. A tap on 3 deselects it, matches the index and returns
// before a detail is opened again. Cells are told apart by itemIndex, so the indices given to Init
// must be distinct.
void BackPackItemPrefab::SetSelectIconHide(int index) {
    for (const Ref<BackItemPrefab>& cell : UsedCells()) {
        BackPackItemPrefab& drawing = *cell->itemPrefab;
        if (!drawing.isSelect) continue;
        drawing.Deselect();
        if (drawing.itemIndex == index) {
            // A second tap on the selected cell closes its detail.
            CloseItemPopUps();
            ShowInfo();
            return;
        }
    }
    ItemframShow();
    ShowInfo();
}

void BackPackItemPrefab::Deselect() {
    isSelect = false;
    ItemframHIde();
    Owner().SetLocalScale(Vector3(1));
    if (backPackBoxPrefab) backPackBoxPrefab->Owner().SetLocalScale(Vector3(1));
}

void BackPackItemPrefab::ItemframShow() {
    // This flag is what SetSelectIconHide, CloseSelect and a tap on an empty cell look for when
    // they clear the selection.
    isSelect = true;
    Show(itemFrame);
    // The box and the drawing are scaled as separate objects, so both grow here and both are set
    // back in Deselect.
    if (backPackBoxPrefab) Tweens::Scale(&backPackBoxPrefab->Owner(), kSelectedScale, kSelectSeconds);
    Tweens::Scale(&Owner(), kSelectedScale, kSelectSeconds);
    selectItem = this;
    UIMgr::Pop(
        PopPanel::Create(PopName::PopItemInfo, {Item(), true, Ref<BackPackItemPrefab>(this), UIName::Player, isSell})
            .SetBack(false),
        PopType::Now);
}

// Opens nothing itself: it clears the highlight and the close button of the melee slot on the
// player's panel, so that slot does not look selected beside a grid cell.
void BackPackItemPrefab::ShowInfo() {
    const Ref<PlayerPanelView> panel = PlayerPanelView::staticView;
    if (!panel) return;
    Hide(panel->Widgets().meleeCloseBtn);
    if (const Ref<PlayerEquipBox> melee = panel->Widgets().meleeWeaponBox) Hide(melee->curImage);
}

void BackPackItemPrefab::ItemframHIde() {
    Hide(itemFrame);
}

// The grid cell

Ref<BackItemPrefab> BackItemPrefab::Allocate(std::string_view name) {
    return PoolableUtil::AllocatePrefab<BackItemPrefab>(name);
}

void BackItemPrefab::OnCreated() {
    btn->onClick.Add(Bind(this, &BackItemPrefab::OnBtn));
}

// The guid tells apart two entries of the same item, which the item's id would not.
std::string BackItemPrefab::redKey() const {
    return backPackItem ? backPackItem->guid() : "-1";
}

void BackItemPrefab::SetTrans(const Ref<SceneObject>& parent) {
    Owner().SetParent(parent);
}

void BackItemPrefab::SetView(const Ref<PlayerPanelView>& panel) {
    view = panel;
    box->SetView(panel);
    // A cell that holds an entry keeps the marks that Init gave it; only an empty one is cleared
    // of them.
    if (backPackItem) return;
    Hide(highImage);
    Hide(lowImage);
    Hide(cantUseIcon);
    Hide(selectIcon);
    Hide(selectIcon2);
}

void BackItemPrefab::Init(const Ptr<WzBackPackItem>& entry, int index, int newIndex, bool select) {
    backPackItem = entry;
    isSelect = select;
    // ShowCombatIcon compares worn items against this string, so it has to be set before that
    // call.
    subTypeString = entry->item->subTypeString();
    itemPrefab->SetInfo(entry, view, index);
    itemPrefab->ItemframHIde();
    ShowCombatIcon();

    Hide(&itemPrefab->Owner());
    // The cell may be filled again while its last reveal is still waiting, so that timer is
    // stopped before a new one starts.
    waitTask.Stop();
    // Items appear one after another: with an itemSpeed of 0.02, newIndex 0 waits 0.02 s and
    // newIndex 4 waits 0.1 s. Without a view the delay is zero.
    const float delay = view ? view->Widgets().itemSpeed * static_cast<float>(newIndex + 1) : 0.f;
    waitTask.Start(delay, Bind(this, [this] { Show(&itemPrefab->Owner()); }));

    isSelectItem = entry->isSelect;
    ShowIfOrHide(selectIcon, entry->isSelect);
    ShowIfOrHide(selectIcon2, entry->isSelect);
    ShowIfOrHide(rightIcon, entry->isSelect);
    Show(&Owner());

    const Ptr<IItemInfo>& item = entry->item;
    // Outside the selecting mode the marks just drawn from the entry are hidden again, though the
    // entry's own flag is left as it is.
    if (!select) {
        SetGroup(1);
        SetClickable(true);
        Hide(selectIcon);
        Hide(selectIcon2);
        Hide(rightIcon);
        return;
    }
    // A fill dims harder than the switch of the mode does.
    const float dimmed = kFillDimming;
    // Stacks cannot be picked unless they are litter. An item with a stack limit of 99 that is not
    // litter ends here, dimmed and deaf to taps, while one with a limit of 1 goes on. OnBtn
    // repeats the same condition, so the two have to change together.
    if (item->stackMax() >= 2 && !IsLitter(item)) {
        SetClickable(false);
        SetGroup(dimmed);
        return;
    }
    SetGroup(1);
    SetClickable(true);
    Show(rightIcon);
    // DNA and deal chests are barred from selection even when they passed the stack test, so the
    // state set just above is undone for them.
    if (IsDNA(item) || IsDealChest(item)) {
        SetClickable(false);
        SetGroup(dimmed);
        Hide(rightIcon);
    }
}

void BackItemPrefab::SetLock(bool isLock) {
    ShowIfOrHide(box->boxLock, isLock);
}

void BackItemPrefab::HideItem() {
    Hide(&itemPrefab->Owner());
    Hide(highImage);
    Hide(lowImage);
}

void BackItemPrefab::SetNullItem() {
    // Without this, a reveal started by Init could still fire and show the drawing in a cell that
    // is now empty.
    waitTask.Stop();
    backPackItem = nullptr;
    itemPrefab->info = nullptr;
    isSelectItem = false;
}

void BackItemPrefab::SetGroup(float value) {
    if (group) group->alpha = value;
}

void BackItemPrefab::SetClickable(bool clickable) {
    btn->interactable = clickable;
}

void BackItemPrefab::CloseSelect() {
    if (itemPrefab->isSelect) itemPrefab->Deselect();
}

void BackItemPrefab::ShowCombatIcon() {
    // The marks are cleared first, so a cell reused for something that is not equipment does not
    // keep those of its former item.
    Hide(highImage);
    Hide(lowImage);
    Hide(cantUseIcon);
    if (!backPackItem) return;
    const Ptr<IItemInfo>& item = backPackItem->item;
    const IEquipmentData* row = EquipmentRowOf(item);
    if (!row) return;
    const float score = item.As<IEquipmentInfo>()->combatScore;
    bool anyWorn = false;
    for (const Ptr<IItemInfo>& worn : RoleSystem::Instance().equippedItems) {
        if (worn->subTypeString() != subTypeString) continue;
        anyWorn = true;
        const auto equipped = worn.As<IEquipmentInfo>();
        const float wornScore = equipped ? equipped->combatScore : 0.f;
        // The scores are compared strictly: 120 against a worn 100 shows the high mark, 80 the low
        // one, and 100 neither.
        ShowIfOrHide(highImage, score > wornScore);
        ShowIfOrHide(lowImage, score < wornScore);
    }
    // With nothing of this sub-type worn, the item counts as an improvement whatever its score.
    if (!anyWorn) Show(highImage);
    ShowIfOrHide(cantUseIcon, PlayerSystem::Instance().playerData()->curLevel < row->equipLevel);
}

bool BackItemPrefab::IsLitter(const Ptr<IItemInfo>& item) {
    // The material is also kept in the field as a side effect, and becomes null when the item is
    // not a material. That is why this test, unlike the two after it, is not static.
    materialInfo = item.As<MaterialInfo>();
    return item && IsLitterItem(*item);
}

bool BackItemPrefab::IsDNA(const Ptr<IItemInfo>& item) {
    return item.As<ConsumablesInfo_PropertyDNA>() != nullptr;
}

bool BackItemPrefab::IsDealChest(const Ptr<IItemInfo>& item) {
    return item.As<DealChestInfo>() != nullptr;
}

void BackItemPrefab::OnBtn() {
    // Sent before ShowItemInfo, since a close sent afterwards would shut the detail that the same
    // tap opened.
    CloseItemPopUps();
    if (!backPackItem) {
        for (const Ref<BackItemPrefab>& cell : UsedCells()) {
            if (cell->itemPrefab->isSelect) cell->itemPrefab->Deselect();
        }
        return;
    }
    // In the selecting mode the sell flag is passed as false; in the normal mode it is true.
    itemPrefab->ShowItemInfo(itemPrefab->itemIndex, !isSelect);
    const Ptr<IItemInfo> item = backPackItem->item;
    if (!isSelect || (item->stackMax() >= 2 && !IsLitter(item))) return;
    // The choice lives on the entry and not just in the cell, so Init can restore the marks when
    // the entry is drawn again. The view is told afterwards, with the new state.
    backPackItem->isSelect = !backPackItem->isSelect;
    const bool flag = backPackItem->isSelect;
    ShowIfOrHide(selectIcon, flag);
    ShowIfOrHide(selectIcon2, flag);
    if (view) view->SetSelectList(flag, item);
    isSelectItem = flag;
}

// The row of a scroll list

void BackItem::OnCreated() {
    // The box's own buttons open the unlock and close the item pop-ups.
    btn->onClick.Add(Bind(this, &BackItem::OnBtn));
}

void BackItem::OnSecondaryPress(Vector2) {
    // An empty box has no info, so a secondary press on it sells nothing.
    if (item->info) BackPackSystem::Instance().SellItem(item->info->item, 1);
}

std::string BackItem::redKey() const {
    return item->info ? std::to_string(item->info->item->id) : "-1";
}

void BackItem::SetSubTypeString(const std::string& sub, int index) {
    // The tests run from left to right, so dataList is indexed only after the range has been
    // checked. A box without an entry gets an empty sub-type.
    const bool empty = index < 0 || index >= static_cast<int>(dataList.size()) || !dataList[index]->item;
    subTypeString = empty ? std::string() : sub;
}

// Draws the row for whichever box the list assigns to it, so each visual state has to be set or
// cleared here and not assumed from the last box. An index out of range leaves the row as it was.
void BackItem::UpdateView(int index) {
    if (index < 0 || index >= static_cast<int>(dataList.size())) return;
    backItem = this;
    item->itemIndex = index;
    const WzBackPackData& data = *dataList[index];
    const Ptr<WzBackPackItem>& entry = data.item;
    if (data.box.isLock || !entry) {
        Owner().SetLocalScale(Vector3(1));
        Hide(cantUseIcon);
        Hide(hellRoadIcon);
    }
    if (!entry) {
        item->info = nullptr;
        Hide(&item->Owner());
    } else {
        item->SetItemInfo(entry);
        item->SetSubTypeString(entry->item->subTypeString());
        // The selection survives the row being drawn again for another box.
        const bool framed = index == id && !item->isShow;
        ShowIfOrHide(item->itemFrame, framed);
        Owner().SetLocalScale(Vector3(framed ? kSelectedScale : 1));
        if (framed) item->isShow = false;
        Show(&item->Owner());
        // The icon marks an entry not yet clicked, and a locked box hides it even if it holds one.
        ShowIfOrHide(hellRoadIcon, !data.box.isLock && entry->redDotState != RedDotState::Clicked);
    }
    ShowMarks(entry, entry != nullptr);
    // While the mask is on, rows of a sub-type other than the wanted one take the mask colour. An
    // empty box is never masked, and the tint is applied in either case so a reused row loses its
    // old colour.
    const bool masked = isMaskImageShow && entry && entry->item->subTypeString() != subTypeString;
    item->Tint(masked ? maskColor : nomroColor);
}

void BackItem::Unmask() {
    isMaskImageShow = false;
    item->Tint(nomroColor);
}

// Follows the comparison of ShowCombatIcon, but takes the sub-type and the level from the item
// drawn, because the row's own subTypeString holds the sub-type wanted by the mask.
void BackItem::ShowMarks(const Ptr<WzBackPackItem>& entry, bool hasEntry) {
    Hide(highImage);
    Hide(lowImage);
    if (!hasEntry) return;
    const Ptr<IItemInfo>& shown = entry->item;
    const auto equipment = shown.As<IEquipmentInfo>();
    if (!equipment) {
        Hide(cantUseIcon);
        return;
    }
    bool anyWorn = false;
    for (const Ptr<IItemInfo>& worn : RoleSystem::Instance().equippedItems) {
        if (worn->subTypeString() != shown->subTypeString()) continue;
        anyWorn = true;
        const auto wornEquipment = worn.As<IEquipmentInfo>();
        const float wornScore = wornEquipment ? wornEquipment->combatScore : 0.f;
        ShowIfOrHide(highImage, equipment->combatScore > wornScore);
        ShowIfOrHide(lowImage, equipment->combatScore < wornScore);
    }
    if (!anyWorn) Show(highImage);
    ShowIfOrHide(cantUseIcon, PlayerSystem::Instance().playerData()->curLevel < shown->level());
}

void BackItem::OnBtn() {
    isMaskImageShow = false;
    // Selecting a bag row and selecting an equipment slot exclude each other, so any slot still
    // marked is put back to rest first.
    for (const Ref<PlayerEquipBox>& equipBox : PlayerPanelView::list) {
        if (!equipBox->isShow) continue;
        equipBox->isShow = false;
        Hide(equipBox->curImage);
        equipBox->Owner().SetLocalScale(Vector3(1));
    }
    if (const Ref<BackItem> selected = selectedBackItem) {
        selected->item->isSelect = false;
        selected->item->ItemframHIde();
        selected->item->isShow = true;
        Tweens::Scale(&selected->Owner(), 1, kSelectSeconds);
        // A second tap on the selected box ends the selection. The first tap on box 5 sets id to
        // 5; the second finds 5 equal to the selected row's index and resets id to -1; a third no
        // longer matches and selects again.
        if (id == selected->item->itemIndex) {
            CloseItemPopUps();
            item->isShow = false;
            id = -1;
            return;
        }
    }
    // Recorded before the test for an empty box, so the row tapped last is known even when it has
    // nothing to frame.
    selectedBackItem = this;
    const int index = item->itemIndex;
    if (index < 0 || index >= static_cast<int>(dataList.size()) || !dataList[index]->item) {
        CloseItemPopUps();
        return;
    }
    item->isSelect = true;
    Show(item->itemFrame);
    item->isShow = false;
    Tweens::Scale(&Owner(), kSelectedScale, kSelectSeconds);
    id = index;
    subType = item->subTypeString;
}

// The equipment box

void PlayerEquipBox::OnCreated() {
    btn->onClick.Add(Bind(this, &PlayerEquipBox::OnBtn));
}

void PlayerEquipBox::Tint(const Color& tint) {
    item->Tint(tint);
    if (!bg) return;
    // The background's colour is captured once, before the first tint changes it. Tinting by 0.5
    // twice therefore gives half the original and not a quarter.
    if (!untintedBg_) untintedBg_ = bg->color;
    bg->color = *untintedBg_ * tint;
}

void PlayerEquipBox::SetCombatScore(const Ptr<IItemInfo>& equipped) {
    const auto equipment = equipped.As<IEquipmentInfo>();
    // An item that is not equipment leaves the score and the alloy mark as they were.
    if (!equipment) return;
    combatScore = equipment->combatScore;
    ShowIfOrHide(item->alloyIcon, equipment->equipmentData().isAlloy);
}

void PlayerEquipBox::OnBtn() {
    // The summary of the role has boxes of its own; without the player's screen open, the tap is theirs.
    const bool onPlayerScreen = !PlayerPanelView::list.empty();
    playerEquipBoxes = onPlayerScreen ? PlayerPanelView::list : PlayerSummary::list;
    // The order matters: this opens the detail of the worn item, and UpdateSelection then closes
    // it if the slot was already selected. Swapped, a second tap would leave the detail open.
    ShowInformation(onPlayerScreen ? UIName::Player : UIName::Summary);
    UpdateSelection();
}

void PlayerEquipBox::ShowInformation(UIName context) {
    if (item->equipInfo) {
        ReleaseMeleeBoxes();
        CloseItemPopUps();
        item->ShowEquipInfo(context);
        return;
    }
    // An empty melee slot gives no message, and UpdateSelection skips the melee slot too, so it
    // never becomes the selected one.
    if (subTypeString == kMeleeSlot) return;
    Hide(curImage);
    const BackpackEntries entries = BackPackSystem::Instance().GetAllItem();
    // The message depends on whether the bag holds at least one entry of the slot's sub-type.
    const bool fits = std::ranges::any_of(
        entries, [this](const Ptr<WzBackPackItem>& entry) { return entry->item->subTypeString() == subTypeString; });
    WzMessage::ShowMsgById(fits ? "exw50" : "extips43", 0.5f, NotifyType::Top, NotifySubType::Red);
    CloseItemPopUps();
    for (const Ref<PlayerEquipBox>& box : playerEquipBoxes) {
        Hide(box->curImage);
        box->Owner().SetLocalScale(Vector3(1));
    }
}

// Keeps one slot selected within the list chosen by OnBtn. From no selection, a tap on slot 2
// marks it and stores selectId 2. A tap on slot 4 clears 2, which is not 4's own selectId, and
// marks 4. Another tap on 4 clears it, matches, and returns with the pop-ups closed.
void PlayerEquipBox::UpdateSelection() {
    if (subTypeString == kMeleeSlot) return;
    for (int i = 0; i < static_cast<int>(playerEquipBoxes.size()); ++i) {
        PlayerEquipBox& box = *playerEquipBoxes[i];
        if (!box.isShow) continue;
        box.Owner().SetLocalScale(Vector3(1));
        box.isShow = false;
        Hide(box.curImage);
        if (i == selectId) {
            CloseItemPopUps();
            return;
        }
    }
    isShow = true;
    // An empty slot counts as selected, so a second tap can release it, but it gets neither
    // highlight nor larger scale.
    if (item->equipInfo) {
        Show(curImage);
        Owner().SetLocalScale(Vector3(kSelectedScale));
    }
    const auto self = std::ranges::find(playerEquipBoxes, Ref<PlayerEquipBox>(this));
    selectId = self == playerEquipBoxes.end() ? -1 : static_cast<int>(self - playerEquipBoxes.begin());
    if (view) {
        // The view is given the slot's sub-type in both calls, and a slot without a view keeps its
        // selection to itself.
        view->SelectItem(subTypeString);
        view->SettingColor(subTypeString);
    }
}

}  // namespace Game::UI
