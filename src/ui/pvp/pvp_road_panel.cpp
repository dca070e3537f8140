/*
 * Builds the season's reward road as a row of level cells and claims its rewards. Opening the
 * panel takes the level list from PVPRoadSystem; the first opening creates a batch of cells, later
 * ones refill them, and scrolling adds further batches through a coroutine. FillCell ties a cell
 * to the level at the same index, so roadList and pvpRoadPrefabs must keep the same order. A claim
 * goes through the cell's reward or the panel and ends in RefreshItem, since one claim can move
 * the claim-all button to another cell.
 */
#include "ui/pvp/pvp_road_panel.h"

#include <cmath>

#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/scroll_bar.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_rect.h"
#include "engine/core/reflection.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/tasks/coroutine_mgr.h"
#include "framework/core/text/number_ex.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/enums/hint.h"
#include "game/data/enums/screen_names.h"
#include "game/items/rewards/reward.h"
#include "game/progression/player_system.h"
#include "ui/character/item_prefab.h"

namespace Game::UI {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

TORVEX_TYPE(PvpRoadPrefab, Component, levelText, curExpText, icon1, icon2, itemPrefab1, itemPrefab2, adGetImage,
            generalGetImage, curImage, lightImage, lockImage, specialIcon, jinDuImage, jinDuRect, rightImage,
            generalBtn, advanceBtn, getBtn, generalKey, advanceKey);
TORVEX_SCREEN(PVPRoad, firstLoad, againInitCount, pvpRoadPrefab, prefabTrans, hScorllBar, countText, higthBtn, infoBtn);

namespace {

/// The last level on the road whose bar shows its end marker too.
constexpr int kMarkedLevel = 10;

ItemShows RowsOf(const Ptr<PVPRoadReward>& reward) {
    return reward && reward->reward ? reward->reward->GetAllItemShow() : ItemShows{};
}

/// The road level of the points: 0 for none, 1 up to 500, 2 up to 1000.
int RoadLevel(float points) {
    // The division is done in floats because an integer division would drop the remainder before
    // the rounding up: 501 points give 1.002 and so level 2, not 1.
    return static_cast<int>(std::ceil(points / static_cast<float>(kRoadPointsALevel)));
}

// `preview` carries the paid rewards offered while the paid track is locked, and is an empty Value
// once it is open.
void ShowRoadReward(bool isAdvanced, const ItemShows& granted, const Value& preview) {
    UIMgr::Pop(PopPanel::Create(PopName::PopHellWayReward, {isAdvanced, 0, granted, preview, false, Hint::PopNone}),
               PopType::Now);
}

}  // namespace

// The row

Ref<PvpRoadPrefab> PvpRoadPrefab::Allocate(std::string_view name) {
    return PoolableUtil::AllocatePrefab<PvpRoadPrefab>(name);
}

void PvpRoadPrefab::OnCreated() {
    // The handlers are added here and not in Init, which runs again on each refill and would add
    // them once more.
    generalBtn->onClick.Add(Bind(this, &PvpRoadPrefab::OnGeneralBtn));
    advanceBtn->onClick.Add(Bind(this, &PvpRoadPrefab::OnAdvanceBtn));
    getBtn->onClick.Add(Bind(this, &PvpRoadPrefab::OnGetBtn));
}

void PvpRoadPrefab::SetTrans(const Ref<SceneObject>& trans) {
    GameObjectEx::SetParentZero(&Owner(), trans);
}

// `rowIndex` counts from 0, while `roadLevel` and `lastReward` are levels, with 0 and -1 for none.
// SetExpSlider reads the index and level stored here, so this must run before it.
void PvpRoadPrefab::Init(const Ptr<PVPRoad>& road, const Ptr<PVPRoadReward>& first, const Ptr<PVPRoadReward>& second,
                         const Ref<PVPRoadPanelView>& panel, int rowIndex, int roadLevel, int lastReward) {
    pVPRoad = road;
    reward1 = first;
    reward2 = second;
    view = panel;
    index = rowIndex;
    level = roadLevel;
    lastRewardIndex = lastReward;
    levelText->SetText(std::to_string(road->data->level));

    ShowReward(reward1, itemPrefab1, icon1);
    ShowReward(reward2, itemPrefab2, icon2);
    const bool isReach = road->isReach();
    const bool isOpen = road->isUnlockHigh();
    // A reward in reach shows either its button or its claimed mark, by isReward; the paid one
    // also needs the unlocked track, and a null reward shows neither.
    ShowIfOrHide(generalBtn, isReach && reward1 && !reward1->isReward);
    ShowIfOrHide(generalGetImage, isReach && reward1 && reward1->isReward);
    ShowIfOrHide(advanceBtn, isReach && isOpen && reward2 && !reward2->isReward);
    ShowIfOrHide(adGetImage, isReach && isOpen && reward2 && reward2->isReward);
    ShowIfOrHide(lockImage, !isOpen);
    // lastRewardIndex is a level and index is zero-based, so level 5 puts the claim-all button on
    // the cell with index 4; -1 matches no cell.
    ShowIfOrHide(getBtn, HasSomethingToClaim() && lastRewardIndex == index + 1);

    // The badges of the two rewards follow the level the cell now shows.
    generalKey->key = std::to_string(road->data->reward1);
    advanceKey->key = std::to_string(road->data->reward2);
    RedDotTree::UpdateRedDot("RedDotPVPRoad1");
}

void PvpRoadPrefab::ShowReward(const Ptr<PVPRoadReward>& reward, const Ref<ItemPrefab>& item,
                               const Ref<SceneObject>& icon) {
    const ItemShows rows = RowsOf(reward);
    if (rows.empty()) {
        Hide(icon);
        Hide(item);
        return;
    }
    // The cell draws just the first row; the claim pop-up gets the whole list.
    item->InitItemShow(rows.front(), Hint::PopNone);
    item->SetItemCountText(IntEx::ToFastString(rows.front()->count));
    Hide(item->itemQualityBg2);
    Show(item);
    Show(icon);
}

bool PvpRoadPrefab::HasSomethingToClaim() const {
    return (reward1 && !reward1->isReward) || (reward2 && pVPRoad->isUnlockHigh() && !reward2->isReward);
}

// With level 3, cells 0 and 1 have a full bar, cell 2 a partial one with the end marker, and cells
// from 3 on none; at level 0 no cell has a bar.
void PvpRoadPrefab::SetExpSlider(float fillValue, int oneCount) {
    curExpText->SetText(IntEx::ToFastString(oneCount));
    Show(jinDuImage);
    Hide(rightImage);
    if (index < level - 1) {
        jinDuRect->SetWidth(kRoadBarWidth);
    } else if (index == level - 1) {
        Show(rightImage);
        jinDuRect->SetWidth(fillValue * kRoadBarWidth);
    } else {
        Hide(jinDuImage);
        Hide(rightImage);
    }
    if (level == index + 1 && level == kMarkedLevel) Show(rightImage);
}

void PvpRoadPrefab::OnGeneralBtn() {
    const bool isOpen = pVPRoad->isUnlockHigh();
    if (!reward1) return;
    reward1->GetReward();
    Show(generalGetImage);
    Hide(generalBtn);
    if (view) view->RefreshItem();
    const ItemShows preview = isOpen || !view ? ItemShows{} : view->GetAllAdvanceItem();
    // isOpen goes in as the pop-up's isAdvanced, so the flag tells whether the paid track is open,
    // not which reward was claimed.
    ShowRoadReward(isOpen, RowsOf(reward1), isOpen ? Value() : Value(preview));
}

void PvpRoadPrefab::OnAdvanceBtn() {
    if (!reward2) return;
    reward2->GetReward();
    Show(adGetImage);
    Hide(advanceBtn);
    if (view) view->RefreshItem();
    ShowRoadReward(true, RowsOf(reward2), Value());
}

void PvpRoadPrefab::OnGetBtn() {
    // Hidden before the request, so it can't be tapped again until RefreshItem, run in the
    // answer's callback, decides where it belongs.
    Hide(getBtn);
    if (view) view->GetAllReward(pVPRoad->isUnlockHigh());
}

// The panel

void PVPRoadPanelView::OnInit(const PanelInfo& info) {
    PanelView::OnInit(info);
    staticView = this;
    // The lists are emptied together with the reset of isFirstOpen, because FirstLoad appends
    // cells and expects to start at index 0.
    roadList.clear();
    pvpRoadPrefabs.clear();
    isFirstOpen = true;
    const PVPRoadPanelViewComponent& widgets = Widgets();
    widgets.hScorllBar->onValueChanged.Add(Bind(this, &PVPRoadPanelView::OnViellChange));
    widgets.higthBtn->onClick.Add(Bind(this, &PVPRoadPanelView::OnHightBtn));
    widgets.infoBtn->onClick.Add(Bind(this, [] {
        UIMgr::Pop(PopPanel::Create(PopName::PopCountInfoShow, {UIName::PVPRoad}).SetBlur(true), PopType::Now);
    }));
}

void PVPRoadPanelView::OnOpen(const Args& args) {
    PanelView::OnOpen(args);
    roadList = PVPRoadSystem::Instance().roadList;
    Widgets().countText->SetText(std::to_string(PlayerSystem::Instance().pvpRoadCount()));
    if (isFirstOpen) {
        FirstLoad();
        isFirstOpen = false;
    } else {
        RefreshItem();
    }
    ShowHighState();
}

void PVPRoadPanelView::OnRegistEvent() {
    PanelView::OnRegistEvent();
    PVPRoadSystem::Instance().onUnlockHigh.Add(Bind(this, &PVPRoadPanelView::OnUnlockHigh));
}

void PVPRoadPanelView::OnUnRegistEvent() {
    PanelView::OnUnRegistEvent();
    PVPRoadSystem::Instance().onUnlockHigh.Remove(Bind(this, &PVPRoadPanelView::OnUnlockHigh));
}

void PVPRoadPanelView::OnHideComplete(UICloseMode /*mode*/) {
    PanelView::OnHideComplete(UICloseMode::Hide);
}

void PVPRoadPanelView::ShowHighState() {
    const PVPRoadSystem& road = PVPRoadSystem::Instance();
    ShowIfOrHide(Widgets().higthBtn, !road.isUnlockHigh(road.GetSeasonId()));
}

// `i` must be valid in both lists, since at() throws otherwise; callers compare it with roadList
// first and have already stored the cell.
void PVPRoadPanelView::FillCell(int i) {
    curCount = static_cast<float>(PlayerSystem::Instance().pvpRoadCount());
    const int roadLevel = RoadLevel(curCount);
    const int last = GetLastRewardIndex();
    const Ptr<PVPRoad>& road = roadList.at(static_cast<std::size_t>(i));
    PvpRoadPrefab& cell = *pvpRoadPrefabs.at(static_cast<std::size_t>(i));
    cell.Init(road, road->reward1, road->reward2, this, i, roadLevel, last);
    const int need = road->data->needCount;
    // A level that needs no points counts as full, which also avoids a division by zero.
    cell.SetExpSlider(need > 0 ? curCount / static_cast<float>(need) : 1.0f, need);
    ShowIfOrHide(cell.curImage, i + 1 == roadLevel);
}

// Creates firstLoad cells whatever the number of levels: with 25 cells and 20 levels, the last 5
// are made but hidden.
void PVPRoadPanelView::FirstLoad() {
    const PVPRoadPanelViewComponent& widgets = Widgets();
    for (int i = 0; i < widgets.firstLoad; ++i) {
        const Ref<PvpRoadPrefab> cell = PvpRoadPrefab::Allocate(widgets.pvpRoadPrefab);
        cell->SetTrans(&widgets.prefabTrans->Owner());
        cell->Owner().SetName(std::to_string(i));
        pvpRoadPrefabs.push_back(cell);
        if (i < static_cast<int>(roadList.size())) {
            FillCell(i);
        } else {
            Hide(&cell->Owner());
        }
    }
}

void PVPRoadPanelView::RefreshItem() {
    roadList = PVPRoadSystem::Instance().roadList;
    for (int i = 0; i < static_cast<int>(pvpRoadPrefabs.size()); ++i) {
        if (i < static_cast<int>(roadList.size())) {
            FillCell(i);
        } else {
            Hide(&pvpRoadPrefabs[static_cast<std::size_t>(i)]->Owner());
        }
    }
}

// Relies on the list running in level order: each hit overwrites the one before, so the last one
// stands.
int PVPRoadPanelView::GetLastRewardIndex() {
    const std::vector<Ptr<PVPRoad>>& roads = PVPRoadSystem::Instance().roadList;
    int last = -1;
    for (const Ptr<PVPRoad>& road : roads) {
        if (road->CanGetReward1()) last = road->data->level;
    }
    if (!roads.empty() && roads.front()->isUnlockHigh()) {
        int advanced = -1;
        for (const Ptr<PVPRoad>& road : roads) {
            if (road->CanGetReward2()) advanced = road->data->level;
        }
        // -1 means that no paid reward can be claimed, and the free track's result stays.
        if (advanced != -1) last = advanced;
    }
    return last;
}

void PVPRoadPanelView::OnHightBtn() {
    UIMgr::Pop(PopPanel::Create(PopName::PopPVPRoad).AddListener(Bind(this, [this] { OnUnlockHigh(false); })),
               PopType::Now);
}

ItemShows PVPRoadPanelView::GetAllAdvanceItem() const {
    ItemShows rows;
    for (const Ptr<PVPRoad>& road : roadList) {
        const ItemShows shows = RowsOf(road->reward2);
        rows.insert(rows.end(), shows.begin(), shows.end());
    }
    return rows;
}

// `isAdvanced` keeps the state at the time of the tap, and the pop-up opens when the system's
// answer arrives, before the cells are refilled.
void PVPRoadPanelView::GetAllReward(bool isAdvanced) {
    PVPRoadSystem::Instance().GetAllReward(Bind(this, [this, isAdvanced](const ItemShows& granted) {
        ShowRoadReward(isAdvanced, granted, isAdvanced ? Value() : Value(GetAllAdvanceItem()));
        RefreshItem();
    }));
}

void PVPRoadPanelView::OnUnlockHigh(bool /*isBest*/) {
    RefreshItem();
    ShowHighState();
    Widgets().countText->SetText(std::to_string(PlayerSystem::Instance().pvpRoadCount()));
}

void PVPRoadPanelView::OnViellChange(float value) {
    // Hidden spare cells count too, so 25 cells for 20 levels need no further batch.
    if (pvpRoadPrefabs.size() >= roadList.size()) return;
    if (batches.IsDue(value)) CoroutineMgr::CreatCoroutine(InitBackPackAgain(), CoroutinePriority::Queue);
}

// A batch continues the index from the cells already there: with 25 cells, 30 levels and a batch
// of 25, indexes 25 to 29 are filled and 30 to 49 hidden.
Routine PVPRoadPanelView::InitBackPackAgain() {
    const PVPRoadPanelViewComponent& widgets = Widgets();
    for (int n = 0; n < widgets.againInitCount; ++n) {
        const Ref<PvpRoadPrefab> cell = PvpRoadPrefab::Allocate(widgets.pvpRoadPrefab);
        pvpRoadPrefabs.push_back(cell);
        const int i = static_cast<int>(pvpRoadPrefabs.size()) - 1;
        cell->Owner().SetName(std::to_string(i));
        if (i < static_cast<int>(roadList.size())) FillCell(i);
        cell->SetTrans(&widgets.prefabTrans->Owner());
        if (i >= static_cast<int>(roadList.size())) Hide(&cell->Owner());
    }
    // The batch is complete before this single suspension, so a refill in between can't meet a
    // half-built one.
    co_await NextFrame();
}

}  // namespace Game::UI
