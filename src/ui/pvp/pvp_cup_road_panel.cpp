/*
 * Fills a two-page list of cup tiers, draws the progress bar of each and lets the player claim
 * them. Opening or changing the page runs SetList, which gathers that page's tiers in rankRewards,
 * then LoadItems, which binds a pooled cell to each tier and its successor. The cell hands both to
 * its big or small item, which reads the player's cups and works out its look and bar. SetList
 * must run before LoadItems and SetValue, since both work from rankRewards. A claim goes from an
 * item's button to PVPSystem and reaches the sibling cells through the view.
 */
#include "ui/pvp/pvp_cup_road_panel.h"

#include <algorithm>

#include "engine/animation/tween.h"
#include "engine/animation/tween_animation.h"
#include "engine/animation/tweens.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/scroll_bar.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_rect.h"
#include "engine/core/reflection.h"
#include "framework/core/events/event_center.h"
#include "framework/core/log/game_log.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/enums/screen_names.h"
#include "game/data/event_id.h"
#include "game/engagement/pvp_road_system.h"
#include "game/items/rewards/reward.h"
#include "game/modes/pvp/pvp_system.h"
#include "ui/character/item_prefab.h"
#include "ui/character/ui_cache.h"
#include "ui/pvp/season_time_left.h"

namespace Game::UI {

TORVEX_TYPE(PVPSeasonRewardItem, Component, itemPrefabs, rankIcon, jinDuImage, yCircleIcon, bCircleIcon, curCountBg,
            getTextIcon, minTextBg, getImage, curCountText, minCountText, minCountText2, rankText, typeText, maxLength,
            btn, jinDuRect, rankSprs, canvas);
TORVEX_TYPE(PVPInfoReardPrefab, Component, bigItem, smallItem, rectTransform);
TORVEX_SCREEN(PvpCupRoad, showText, seasonText, seasonCountText, leftBtn, rightBtn, leftIcon, rightIcon, leftObj,
              rightObj, trans, pVPInfoReard, hScr, vecScor, tweens);

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

namespace {

constexpr float kScrollSeconds = 0.5f;
/// Best cups from which the road opens on its second page.
constexpr int kSecondPageCups = 2000;
/// Cups over a tier's minimum that fill the second half of its bar.
constexpr float kCupsOverHalf = 25;

bool IsOnFirstPage(PVPRank rank) {
    return rank <= PvpCupRoadPanelView::kFirstPageLast;
}

int PlayerCups() {
    const Ptr<PlayerP2PData>& record = PVPSystem::Instance().pvpPlayerData;
    return record ? record->cup : 0;
}

}  // namespace

// A tier

void PVPSeasonRewardItem::OnCreated() {
    btn->onClick.Add(Bind(this, &PVPSeasonRewardItem::OnBtn));
    // An open item window puts this canvas at order 0, and its closing puts it at 1, whatever
    // order SetBar had chosen before.
    EventCenter::AddListener(EventType::UI, EventID::OnItemBaseShowIsOpenOrClose,
                             Bind(this, [this](bool isOpen) { SetSortingOrder(isOpen ? 0 : 1); }));
}

// The key follows the tier bound by the latest Init, and is empty before the first one.
std::string PVPSeasonRewardItem::redKey() const {
    return curInfo ? std::to_string(curInfo->rewardId) : std::string();
}

void PVPSeasonRewardItem::SetSortingOrder(int order) {
    if (canvas) canvas->sortingOrder = order;
}

// The fields are stored first because SetBar, called near the end, reads them instead of taking
// arguments. The cups are a snapshot: a later change in the player's cups shows only after another
// Init.
void PVPSeasonRewardItem::Init(const Ptr<PVPSeasonRewardInfo>& info, const Ptr<PVPSeasonRewardInfo>& next,
                               bool lastOrFirst, int index, const Ref<PvpCupRoadPanelView>& panel) {
    curInfo = info;
    nextInfo = next;
    isLastOrFirst = lastOrFirst;
    view = panel;
    curCupCount = static_cast<float>(PlayerCups());

    const ItemShows rows = info->reward() ? info->reward()->GetAllItemShow() : ItemShows{};
    // The loop runs over the cells, not the rewards: with three cells and two rewards the third
    // cell is hidden, while a reward beyond the last cell is not shown.
    for (std::size_t i = 0; i < itemPrefabs.size(); ++i) {
        ItemPrefab& cell = *itemPrefabs[i];
        ShowIfOrHide(&cell.Owner(), i < rows.size());
        if (i >= rows.size()) continue;
        cell.InitItemShow(rows[i], Hint::PopNone);
        cell.SetItemCountText(std::to_string(rows[i]->count));
    }

    if (info->isSpecial) {
        // Rank values are shifted down by one to index the list, so value 3 takes rankSprs[2]. The
        // range check keeps a rank without a sprite from reading past the list.
        const int sprite = static_cast<int>(info->data->rank) - 1;
        if (sprite >= 0 && sprite < static_cast<int>(rankSprs.size()))
            rankIcon->sprite = UICache::GetSprite(rankSprs[static_cast<std::size_t>(sprite)]);
        Show(rankIcon);
        rankText->SetText(ToLocalizationTextFormat("pvpmain12", ToLocalizationText(EnumName(info->data->rank))));
        typeText->SetText(ToLocalizationText(IsOnFirstPage(info->data->rank) ? "pvpbp11" : "pvpbp12"));
        ShowIfOrHide(typeText, index == 0);
    } else {
        rankText->SetText(ToLocalizationText("pvpbp10"));
        Hide(rankIcon);
        Hide(typeText);
    }
    minCountText->SetText(std::to_string(info->minCup));
    minCountText2->SetText(std::to_string(info->minCup));

    // The two flags give three states: a tier out of reach shows minTextBg, one ready to take
    // shows the button, and a taken one shows the marks. The last two share getTextIcon and
    // yCircleIcon.
    const bool canGet = info->CanGet();
    const bool isGet = info->IsGet();
    ShowIfOrHide(btn, canGet && !isGet);
    ShowIfOrHide(minTextBg, !canGet && !isGet);
    ShowIfOrHide(getTextIcon, canGet || isGet);
    ShowIfOrHide(yCircleIcon, canGet || isGet);
    for (const Ref<SceneObject>& mark : getImage)
        ShowIfOrHide(mark, isGet);
    SetBar();
    curCountText->SetText(std::to_string(static_cast<int>(curCupCount)));
}

// The log gets the width before clamping: with a maxLength of 245, a width of 300 is logged as 300
// but drawn as 245.
void PVPSeasonRewardItem::SetBarWidth(float width, int order, bool bubble, std::string_view log) {
    // A bar never runs past its full width, however far the cups are past the tier.
    jinDuRect->SetWidth(std::clamp(width, 0.0f, maxLength));
    SetSortingOrder(order);
    ShowIfOrHide(curCountBg, bubble);
    GameLog::LogFormat(log, width);
}

// The middle of the bar stands for this tier's minimum, the left half for the way up to it and the
// right half for the way towards the next tier. The cases run in order and a later one may
// overwrite an earlier width, so moving one changes the result. isSet keeps the last fallback from
// emptying a bar that an earlier case has handled.
void PVPSeasonRewardItem::SetBar() {
    const float w = maxLength;
    const float c = curCupCount;
    const auto m = static_cast<float>(curInfo->minCup);
    Hide(curCountBg);
    SetSortingOrder(0);
    bool isSet = false;
    if (curInfo->CanGet()) {
        SetBarWidth(w / 2, 0, false, "领取过的进度长度{0}");
        isSet = true;
    }
    // The opening tier has no bar before it, so its left half grows with the cups: 30 cups towards
    // a minimum of 100 give 30 / 100 * 245 / 2 = 36.75. A minimum of 0 is handled apart, as it
    // would be a division by zero.
    if (isLastOrFirst && curInfo->data->ID == 1) {
        const float width = c > 0 ? (m == 0 ? w / 2 : c / m * w / 2) : 0;
        if (c > 0) jinDuRect->SetWidth(std::min(width, w));
        Show(curCountBg);
        SetSortingOrder(1);
        GameLog::LogFormat("第一个或最后一个长度{0}", width);
        isSet = true;
    }
    // The last tier of a page has no successor here, even if the road goes on over the page, so
    // its bar stays as the cases above left it.
    if (!nextInfo) return;
    if (nextInfo->IsGet() || nextInfo->CanGet()) return SetBarWidth(w, 0, false, "后一个能领或领过了进度条长度{0}");
    // Integer division rounds half the gap down: minimums of 100 and 151 give 100 + 51 / 2 = 125.
    const int mid = curInfo->minCup + (nextInfo->minCup - curInfo->minCup) / 2;
    median = static_cast<float>(mid);
    if (m < c && c < median) {
        // With minimums of 100 and 150 and 110 cups, the share is 10 / 25 = 0.4 and the width
        // 122.5 + 0.4 * 122.5 = 171.5. In a wide gap the share can pass 1, and SetBarWidth then
        // cuts the bar at full width. A tier that starts at 0 measures its share against the
        // midpoint instead.
        const float share = curInfo->minCup != 0 ? (c - m) / kCupsOverHalf : c / median;
        return SetBarWidth(w / 2 + share * w / 2, 1, true, "当前的为超过中间的长度{0}");
    }
    if ((curInfo->CanGet() || curInfo->IsGet()) && c > median + m)
        return SetBarWidth(w, 0, false, "全满的进度条长度{0}");
    if (!isSet) SetBarWidth(0, 0, false, "进度0");
}

// Goes through both forms of each cell, hidden cells included, so the order also holds for cells
// kept for a longer page. An item not yet bound to a view has no siblings to reach.
void PVPSeasonRewardItem::SetAllOrders(int order) {
    if (!view) return;
    for (const Ref<PVPInfoReardPrefab>& cell : view->rewardPrefabs) {
        if (!cell) continue;
        cell->bigItem->SetSortingOrder(order);
        cell->smallItem->SetSortingOrder(order);
    }
}

void PVPSeasonRewardItem::OnBtn() {
    // The button goes before the claim is made, so a second click on this cell cannot claim the
    // tier again. The marks below are switched on by hand because this method does not run Init
    // again.
    Hide(btn);
    PVPSystem::Instance().GetReward(*curInfo->data, curInfo->rewardId);
    for (const Ref<SceneObject>& mark : getImage)
        Show(mark);
    // The bars go to order 0 before the reward window is popped, and to 1 when its listener runs.
    SetAllOrders(0);
    const ItemShows rows = curInfo->reward() ? curInfo->reward()->GetAllItemShow() : ItemShows{};
    UIMgr::Pop(PopPanel::Create(PopName::PopGetItems, {rows}).AddListener(Bind(this, [this] { SetAllOrders(1); })),
               PopType::Now);
}

// A cell

Ref<PVPInfoReardPrefab> PVPInfoReardPrefab::Allocate(std::string_view name) {
    return PoolableUtil::AllocatePrefab<PVPInfoReardPrefab>(name);
}

void PVPInfoReardPrefab::Init(const Ptr<PVPSeasonRewardInfo>& tier, const Ptr<PVPSeasonRewardInfo>& next,
                              bool isLastOrFirst, int index, const Ref<PvpCupRoadPanelView>& panel) {
    info = tier;
    const Ref<PVPSeasonRewardItem>& shown = tier->isSpecial ? bigItem : smallItem;
    shown->Init(tier, next, isLastOrFirst, index, panel);
    Show(shown);
    Hide(tier->isSpecial ? smallItem : bigItem);
    // Has to follow the Show and Hide above, since the form now visible decides the layout.
    rectTransform->RebuildLayout();
}

void PVPInfoReardPrefab::SetTrans(const Ref<SceneObject>& trans) {
    GameObjectEx::SetParentZero(&Owner(), trans);
}

// The panel

void PvpCupRoadPanelView::OnInit(const PanelInfo& info) {
    PanelView::OnInit(info);
    const PvpCupRoadPanelViewComponent& widgets = Widgets();
    widgets.leftBtn->onClick.Add(Bind(this, &PvpCupRoadPanelView::OnLeftBtn));
    widgets.rightBtn->onClick.Add(Bind(this, &PvpCupRoadPanelView::OnRightBtn));
}

void PvpCupRoadPanelView::OnOpen(const Args& args) {
    PanelView::OnOpen(args);
    const Ptr<PlayerP2PData>& record = PVPSystem::Instance().pvpPlayerData;
    // The best cups decide, not the current ones: a player who once reached 2000 and fell to 1900
    // still opens on the second page. Without a record the road opens on the first.
    const bool first = !record || record->maxCup < kSecondPageCups;
    SetBtnTrans(first);
    SetList(first);
    LoadItems();
    ShowTimeLeft();
    Widgets().seasonCountText->SetText(ToLocalizationTextFormat("pvpmain9", PVPRoadSystem::Instance().GetSeasonId()));
    SetValue();
}

void PvpCupRoadPanelView::ShowTimeLeft() {
    timeSpan = SeasonTimeLeft();
    ShowSeasonTimeLeft(Widgets().seasonText, dayTask_);
}

void PvpCupRoadPanelView::OnHideComplete(UICloseMode mode) {
    PanelView::OnHideComplete(mode);
    // The timer that keeps the time left up to date would otherwise outlive the visible panel.
    dayTask_.Stop();
}

// Leaves just one button clickable, the one that leads to the other page.
void PvpCupRoadPanelView::SetBtnTrans(bool first) {
    const PvpCupRoadPanelViewComponent& widgets = Widgets();
    ShowIfOrHide(widgets.rightIcon, first);
    ShowIfOrHide(widgets.leftIcon, !first);
    widgets.rightBtn->interactable = first;
    widgets.leftBtn->interactable = !first;
    if (first) {
        widgets.rightObj->MoveToLastSibling();
    } else {
        widgets.leftObj->MoveToFirstSibling();
    }
}

// Both containers are emptied first, or a page change would add to the old page. rankRewardDic
// takes the ranks of both pages, while rankRewards takes only the chosen page's tiers, in the
// order PVPSystem gives them.
void PvpCupRoadPanelView::SetList(bool first) {
    rankRewards.clear();
    rankRewardDic.clear();
    for (const auto& [rank, tiers] : PVPSystem::Instance().rankRewards) {
        rankRewardDic[rank] = tiers;
        if (IsOnFirstPage(rank) == first) rankRewards.insert(rankRewards.end(), tiers.begin(), tiers.end());
    }
    ShowIfOrHide(Widgets().showText, !first);
    ShowIfOrHide(Widgets().seasonText, !first);
}

void PvpCupRoadPanelView::LoadItems() {
    const PvpCupRoadPanelViewComponent& widgets = Widgets();
    const std::size_t n = rankRewards.size();
    // Cells are added here but not removed: going from 12 tiers to 8 hides the last four, and
    // going back uses them again.
    while (rewardPrefabs.size() < n) {
        const Ref<PVPInfoReardPrefab> cell = PVPInfoReardPrefab::Allocate(widgets.pVPInfoReard);
        cell->SetTrans(&widgets.trans->Owner());
        rewardPrefabs.push_back(cell);
    }
    for (std::size_t i = 0; i < rewardPrefabs.size(); ++i) {
        PVPInfoReardPrefab& cell = *rewardPrefabs[i];
        ShowIfOrHide(&cell.Owner(), i < n);
        if (i >= n) continue;
        const Ptr<PVPSeasonRewardInfo> next = i + 1 < n ? rankRewards[i + 1] : nullptr;
        cell.Init(rankRewards[i], next, i == 0, static_cast<int>(i), this);
    }
    widgets.rightObj->MoveToLastSibling();
}

std::pair<float, float> PvpCupRoadPanelView::ScrollTargets(int m, int n) {
    // A page of a single tier has nowhere to scroll.
    const float start = n > 1 ? static_cast<float>(std::max(m - 1, 0)) / static_cast<float>(n - 1) : 0;
    float target = 0;
    // The first six tiers leave the target at 0 and the last four send it to 1. Between them it is
    // a share of the list: m = 6 and n = 12 give 1 / 6, with a start of 5 / 11. The division is
    // reached only when n is at least 11, so its divisor is never 0.
    if (m >= 6) target = m > n - 5 ? 1 : static_cast<float>(m - 5) / static_cast<float>(n - 6);
    return {start, target};
}

void PvpCupRoadPanelView::SetValue() {
    const int n = static_cast<int>(rankRewards.size());
    int m = 0;
    // Searching from the end makes the highest claimable rank tier win. If there is none, m stays
    // 0 and the list rests at its start.
    for (int i = n - 1; i >= 0; --i) {
        const PVPSeasonRewardInfo& tier = *rankRewards[static_cast<std::size_t>(i)];
        if (tier.isSpecial && !tier.IsGet() && tier.CanGet()) {
            m = i;
            break;
        }
    }
    const auto [start, target] = ScrollTargets(m, n);
    Widgets().vecScor->SetValue(start);
    MoveBar(Widgets().vecScor, target);
}

void PvpCupRoadPanelView::MoveBar(const Ref<ScrollBar>& bar, float to) {
    // The bar is checked on each step because it may be gone before the half second is over.
    // Ignoring the time scale lets the scroll run while game time is slowed or paused.
    Tweens::Float(bar->GetValue(), to, kScrollSeconds,
                  Bind(this,
                       [bar](float value) {
                           if (bar) bar->SetValue(value);
                       }))
        ->SetIgnoreTimeScale();
}

void PvpCupRoadPanelView::OnLeftBtn() {
    const PvpCupRoadPanelViewComponent& widgets = Widgets();
    // The buttons are set by hand here rather than through SetBtnTrans, whose move of rightObj
    // LoadItems has already made. hScr runs to 1 for this page and to 0 for the other.
    SetList(true);
    LoadItems();
    Hide(widgets.leftIcon);
    Show(widgets.rightIcon);
    widgets.rightBtn->interactable = true;
    widgets.leftBtn->interactable = false;
    MoveBar(widgets.hScr, 1);
    for (const Ref<TweenAnimation>& tween : widgets.tweens) {
        if (tween) tween->Restart();
    }
}

void PvpCupRoadPanelView::OnRightBtn() {
    const PvpCupRoadPanelViewComponent& widgets = Widgets();
    SetList(false);
    LoadItems();
    SetBtnTrans(false);
    MoveBar(widgets.hScr, 0);
    for (const Ref<TweenAnimation>& tween : widgets.tweens) {
        if (tween) tween->Restart();
    }
}

}  // namespace Game::UI
