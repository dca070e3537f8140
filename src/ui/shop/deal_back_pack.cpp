/*
 * Drives the bag view, where tabs pick the items and sort choices move a mark. A tab press goes
 * through SelectBackPackType, which loads itemList, then through OnRankBtn and SetRankList to
 * SetDataList, which hands one row per box to the scroll view. Passing true for isDataChange
 * forces the rebuild when the tab or sort is already chosen. Init relies on the scroll view that
 * OnCreated makes.
 */
#include "ui/shop/deal_back_pack.h"

#include "engine/canvas/controls/button.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_rect.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/events/event_center.h"
#include "framework/core/scene/game_object_ex.h"
#include "game/data/event_id.h"
#include "game/data/player/player_data.h"
#include "game/progression/player_system.h"
#include "ui/character/backpack_cells.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

void SendClosePop() {
    EventCenter::SendEvent(EventType::UI, EventID::OnClosePopBtn);
}

/// Shows the marks named `name` and hides the others.
void ShowMarksNamed(const std::vector<Ref<SceneObject>>& marks, const std::string& name) {
    for (const Ref<SceneObject>& mark : marks) {
        // An empty reference fails the first test, so Name is not called on it.
        ShowIfOrHide(mark, mark && mark->Name() == name);
    }
}

}  // namespace

TORVEX_TYPE(DealBackPack, Component, allBtn, weaponBtn, armorcoreBtn, otherBtn, material, imageShow, defaultBtn,
            qualityBtn, valueBtn, imageList, dropDownBtn, dropDownBtnShow, closeDropBtn, unlockInfoText,
            scrollViewComponent, trans, maxItemCount);

void DealBackPack::OnCreated() {
    const auto kind = [this](PlayerBackPackType type) {
        return Bind(this, [this, type] { SelectBackPackType(type, false); });
    };
    allBtn->onClick.Add(kind(PlayerBackPackType::All));
    weaponBtn->onClick.Add(kind(PlayerBackPackType::Weapon));
    armorcoreBtn->onClick.Add(kind(PlayerBackPackType::ArmorCore));
    otherBtn->onClick.Add(kind(PlayerBackPackType::Other));
    material->onClick.Add(kind(PlayerBackPackType::Material));
    const auto sort = [this](BackPackSortType type) { return Bind(this, [this, type] { OnRankBtn(type, false); }); };
    defaultBtn->onClick.Add(sort(BackPackSortType::Default));
    qualityBtn->onClick.Add(sort(BackPackSortType::Quality));
    valueBtn->onClick.Add(sort(BackPackSortType::Price));
    dropDownBtn->onClick.Add(Bind(this, &DealBackPack::OnDropDownBtn));
    closeDropBtn->onClick.Add(Bind(this, &DealBackPack::OnCloseDropBtn));
    playerData = PlayerSystem::Instance().playerData();
    scrollView_ =
        std::make_unique<MScrollView<Ptr<WzBackPackData>>>(maxItemCount, scrollViewComponent, &trans->Owner());
}

void DealBackPack::Init() {
    curType = PlayerBackPackType::All;
    ChoiceButtonState();
    // Passes true because curType is already All, and the call would otherwise return before
    // loading anything.
    SelectBackPackType(PlayerBackPackType::All, true);
    ShowBoxCount();
}

void DealBackPack::ChoiceButtonState() {
    // Marks are matched by text, so each object's name must equal the enum value's name.
    ShowMarksNamed(imageShow, EnumName(curType));
}

void DealBackPack::SelectBackPackType(PlayerBackPackType itemType, bool isDataChange) {
    // Sent before the early return, so a press on the current tab still closes an open pop-up.
    SendClosePop();
    if (!isDataChange && itemType == curType) return;
    curType = itemType;
    ChoiceButtonState();
    SetItemList(curType);
    // The items must be loaded by now, as this pairs them with the boxes. True gets it past the
    // test for an unchanged sort.
    OnRankBtn(curSortType, true);
    ResetScroll();
}

void DealBackPack::SetItemList(PlayerBackPackType type) {
    itemList = BackPackSystem::Instance().GetTabItems(type);
}

void DealBackPack::OnRankBtn(BackPackSortType type, bool isDataChange) {
    SetRankList(type, isDataChange);
    OnCloseDropBtn();
    // Set only after SetRankList has compared the new kind with the old one. Set earlier, a change
    // from Default to Quality would look like no change and the mark would stay.
    curSortType = type;
    ResetScroll();
}

void DealBackPack::SetRankList(BackPackSortType type, bool isDataChange) {
    if (!isDataChange && type == curSortType) {
        OnCloseDropBtn();
        return;
    }
    // The sort kind marks the choice; the list keeps the bag's order.
    ShowMarksNamed(imageList, EnumName(type));
    SetDataList();
}

void DealBackPack::SetDataList() {
    const std::vector<BackPackBox>& boxes = BackPackSystem::Instance().boxList();
    std::vector<Ptr<WzBackPackData>> rows;
    rows.reserve(boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const auto row = New<WzBackPackData>();
        row->box = boxes[i];
        // Items and boxes are paired by index: with 20 boxes and 3 items, rows 0 to 2 carry an
        // item and the other 17 only a box. Items beyond the last box get no row.
        if (i < itemList.size()) row->item = itemList[i];
        rows.push_back(row);
    }
    // The copy has to be taken before the next line moves the rows away.
    BackItem::dataList = rows;
    scrollView_->UpdateData(std::move(rows));
}

void DealBackPack::OnDropDownBtn() {
    SendClosePop();
    // The tab marks are hidden while the drop-down is open; OnCloseDropBtn brings back the one for
    // curType.
    for (const Ref<SceneObject>& mark : imageShow) {
        Hide(mark);
    }
    Show(closeDropBtn);
    Show(dropDownBtnShow);
}

void DealBackPack::OnCloseDropBtn() {
    Hide(closeDropBtn);
    Hide(dropDownBtnShow);
    ChoiceButtonState();
}

void DealBackPack::OnPopCloseBtn() {
    SendClosePop();
}

void DealBackPack::ShowBoxCount() {
    // With 12 boxes used and 30 unlocked this reads 12/30; without player data the second number
    // is 0.
    unlockInfoText->SetText(
        Format("{0}/{1}", BackPackSystem::Instance().GetUsedBoxCount(), playerData ? playerData->backpackUnlock : 0));
}

void DealBackPack::ResetScroll() {
    trans->SetAnchoredPosition({0, 0});
    scrollViewComponent->ResetPosition();
}

}  // namespace Game::UI
