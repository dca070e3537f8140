/*
 * Draws one chapter's reward road as a row per level, each with a normal and an advanced reward,
 * and handles claiming, buying the advanced track and stepping between chapters. The view holds
 * the shown road in chapter and its id in curChapterID; InitPrefabs sets the road and passes each
 * row its two rewards, the reached level and a pointer back to the view. A claim on a row goes to
 * the reward object or, for claim-all, through the view to the road, and Refresh then redraws from
 * the system's data. Reward popups differ by whether the advanced track is bought.
 */
#include "ui/progression/hell_way_panel.h"

#include <algorithm>

#include "engine/animation/tween_animation.h"
#include "engine/animation/tweens.h"
#include "engine/base/log.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/scroll_bar.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_rect.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/number_ex.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/enums/hint.h"
#include "game/data/enums/screen_names.h"
#include "game/items/rewards/reward.h"
#include "game/progression/chapter_system.h"
#include "game/progression/hell_way_system.h"
#include "ui/character/item_prefab.h"
#include "ui/character/wz_message.h"

namespace Game::UI {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

TORVEX_TYPE(HellWayRewardPrefab, Component, levelText, expText, itemPrefab1, itemPrefab, lookImage, getImage, curImage,
            lightImage, unLockColor, lockImage, specialIcon, jinDuImage, jinDuRect, rightImage, generalBtn, advanceBtn,
            getBtn, chapter, index);
TORVEX_TYPE(HellWayPanelViewComponent, PanelViewComponent, getCountBtn, higherRewardBtn, curChapterIcon,
            nextChapterIcon, leftIcon, rightIcon, hellWayRewardPrefabTrans, hellWayRewardPrefab, horizontalScrollbar,
            midObj, midTween, level3, level67, curCount, curChapter, curchapterName, nextChapterName, chapterSprites);
TORVEX_TYPE(HellWayPanel, ::Torvex::Panel);
TORVEX_TYPE(HellWayPanelModel, ::Torvex::PanelModel);
TORVEX_TYPE(HellWayPanelView, ::Torvex::PanelView);
TORVEX_TYPE(HellWayPanelCtrl, ::Torvex::PanelCtrl);

namespace {

constexpr int kMarkedLevel = 10;

// Gives an empty list when the reward or its content is null, so callers can test the size instead
// of the pointers.
ItemShows RowsOf(const Ptr<HellWayReward>& reward) {
    return reward && reward->reward() ? reward->reward()->GetAllItemShow() : ItemShows{};
}

bool IsTrackBought(const Chapter4HellWay& road) {
    return HellWaySystem::Instance().GetChapterIsUnlock(road.chapter);
}

// An index past the end gives null, which lets a prefab carry fewer images than the code asks for.
template <class T>
Ref<T> At(const std::vector<Ref<T>>& list, std::size_t i) {
    return i < list.size() ? list[i] : nullptr;
}

void Tint(const Ref<ItemPrefab>& item, Color color) {
    if (item && item->itemIcon) item->itemIcon->color = color;
}

// Relies on the steps being in level order, since the last one is taken as the highest. A chapter
// without steps needs 0, so the check for moving forward then passes with any count from 0 up.
int NeedOfLastLevel(const Chapter4HellWay& road) {
    const std::vector<Ptr<HellWayData>> steps = HellWaySystem::Instance().GetHellWayDataByChapter(road.chapter);
    return steps.empty() ? 0 : steps.back()->needPassCount;
}

}  // namespace

// A level

Ref<HellWayRewardPrefab> HellWayRewardPrefab::Allocate(std::string_view name) {
    return PoolableUtil::AllocatePrefab<HellWayRewardPrefab>(name);
}

// The handlers are added here and not in GeneralInit, which runs again on every refresh and would
// add them a second time.
void HellWayRewardPrefab::OnCreated() {
    if (generalBtn) generalBtn->onClick.Add(Bind(this, &HellWayRewardPrefab::OnGenEralGetBtn));
    if (advanceBtn) advanceBtn->onClick.Add(Bind(this, &HellWayRewardPrefab::OnAdvanceGetBtn));
    if (getBtn) getBtn->onClick.Add(Bind(this, &HellWayRewardPrefab::OnGetBtn));
}

bool HellWayRewardPrefab::IsTrackBought() const {
    return HellWaySystem::Instance().GetChapterIsUnlock(chapter);
}

void HellWayRewardPrefab::ShowPrefab(const Ref<SceneObject>& parent) {
    GameObjectEx::SetParentZero(&Owner(), parent);
    Show(this);
}

// Fills the row for one level and can be called repeatedly on the same object. The fields must be
// stored before the helpers run: SetItemsInfo reads chapter and level, while ShowGetBtn and
// SetGetBtn read hellWayReward.
void HellWayRewardPrefab::GeneralInit(const Ref<HellWayPanelView>& view, const Ptr<HellWayReward>& normal,
                                      int chapterLevel, const Ptr<HellWayReward>& advanced,
                                      const Ptr<Chapter4HellWay>& road, int rowIndex, int lastReward) {
    panelView = view;
    hellWayReward = normal;
    level = chapterLevel;
    highReward = advanced;
    road_ = road;
    chapter = road->chapter;
    index = rowIndex;
    lastRewardIndex = lastReward;
    Hide(lightImage);
    levelText->SetText(std::to_string(normal->level));

    const ItemShows advancedRows = RowsOf(advanced);
    // The number of item widgets is fixed by the prefab. With three widgets and two reward rows
    // the third widget is hidden; reward rows beyond the last widget are not drawn.
    for (std::size_t k = 0; k < itemPrefab.size(); ++k) {
        ShowIfOrHide(itemPrefab[k], k < advancedRows.size());
        if (k < advancedRows.size()) SetItem(itemPrefab[k], advancedRows[k]);
    }
    SetItemsInfo(advanced);

    const ItemShows normalRows = RowsOf(normal);
    // The normal reward has a single widget, so just its first row is drawn, and an empty reward
    // hides the widget.
    ShowIfOrHide(itemPrefab1, !normalRows.empty());
    if (!normalRows.empty()) SetItem(itemPrefab1, normalRows.front());
    ShowGetBtn(itemPrefab1, At(lookImage, 0), generalBtn);
    SetGetBtn();
}

void HellWayRewardPrefab::SetItem(const Ref<ItemPrefab>& item, const Ptr<ItemShow>& row) {
    item->InitItemShow(row, Hint::PopShow);
    item->SetItemCountText(IntEx::ToFastString(row->count));
    Hide(item->itemQualityBg2);
}

// Sets the normal reward to one of three looks: claimed (tinted, marked, no button), claimable
// (button shown) or not reached yet (button hidden). The reached level matters only while the
// reward is unclaimed.
void HellWayRewardPrefab::ShowGetBtn(const Ref<ItemPrefab>& item, const Ref<SceneObject>& image,
                                     const Ref<Button>& button) {
    if (hellWayReward->isReceived) {
        Show(At(getImage, 0));
        Tint(item, unLockColor);
        Hide(button);
        if (image) Hide(image);
        return;
    }
    // Rows are reused when the chapter changes, so the tint and the mark left by a claimed reward
    // have to be undone here.
    Tint(item, kWhite);
    if (image) Show(image);
    ShowIfOrHide(button, level >= hellWayReward->level);
    if (const Ref<SceneObject> mark = At(getImage, 0)) Hide(mark);
}

// Without the bought track the lock covers the reward whatever level is reached. With it, the
// player's record for this level decides between the claim button and the claimed mark.
void HellWayRewardPrefab::SetItemsInfo(const Ptr<HellWayReward>& advanced) {
    const Ref<SceneObject> mark = At(getImage, 1);
    if (!IsTrackBought()) {
        if (mark) Hide(mark);
        Hide(advanceBtn);
        Show(lockImage);
        return;
    }
    Hide(lockImage);
    const Ptr<PlayerHellWayData> record = HellWaySystem::Instance().GetOnePlayerHellWayData(chapter, advanced->level);
    // The record is part of this condition, so both uses of it below are skipped when it is null;
    // a level without a record shows neither button nor mark.
    const bool isReached = level >= advanced->level && record;
    ShowIfOrHide(advanceBtn, isReached && !record->isGetReward2);
    if (mark) ShowIfOrHide(mark, isReached && record->isGetReward2);
}

void HellWayRewardPrefab::SetGetBtn() {
    // Puts the claim-all button on one row, the highest level with something left to claim.
    // GetLastRewardIndex gives -1 when nothing is left, which matches no row with a positive
    // level.
    ShowIfOrHide(getBtn, hellWayReward->level == lastRewardIndex);
}

// Draws this row's piece of the progress bar. With level 3 reached, rows 1 to 3 are full, row 4
// gets the part bar (a fill of 0.5 gives half of kHellWayPartBar) and row 5 onwards has none.
void HellWayRewardPrefab::SetExpSlider(float fill, float count, int need) {
    expText->SetText(IntEx::ToFastString(need));
    const int rowLevel = index + 1;
    Show(jinDuImage);
    Hide(rightImage);
    if (rowLevel <= level) {
        jinDuRect->SetWidth(kHellWayFullBar);
    } else if (rowLevel == level + 1) {
        Show(rightImage);
        // The fill passes 1 when the medals exceed the need, so it is clamped to keep the bar
        // within its width.
        jinDuRect->SetWidth(std::clamp(fill, 0.0f, 1.0f) * kHellWayPartBar);
    } else {
        Hide(jinDuImage);
    }
    // At level 10 there is no row 11 to carry the end marker, so the full tenth row shows it
    // instead.
    if (level == kMarkedLevel && rowLevel == kMarkedLevel) Show(rightImage);
}

// Takes the level counted from 1, not the row index; levels 10, 20 and so on get the icon.
void HellWayRewardPrefab::SetSpecialLevel(int rowLevel) {
    ShowIfOrHide(specialIcon, rowLevel % kMarkedLevel == 0);
}

// The reward is claimed before Refresh, which rebuilds this same row and recomputes which row
// holds the claim-all button.
void HellWayRewardPrefab::OnGenEralGetBtn() {
    hellWayReward->GetReward(nullptr);
    Show(At(getImage, 0));
    Hide(generalBtn);
    if (!panelView) return;
    panelView->Refresh();
    panelView->ShowRewardPop(RowsOf(hellWayReward));
}

void HellWayRewardPrefab::OnAdvanceGetBtn() {
    highReward->GetReward(nullptr);
    Show(At(getImage, 1));
    Hide(advanceBtn);
    if (!panelView) return;
    panelView->Refresh();
    // The popup is told outright that the track is bought, because SetItemsInfo shows this button
    // just in that case.
    UIMgr::Pop(PopPanel::Create(PopName::PopHellWayReward, {true, chapter, RowsOf(highReward), Hint::PopNone}),
               PopType::Now);
}

void HellWayRewardPrefab::OnGetBtn() {
    // The redraw comes from the callback inside GetAllReward, not from here.
    if (panelView) panelView->GetAllReward(IsTrackBought());
    Hide(getBtn);
}

// The road

void HellWayPanelView::OnInit(const PanelInfo& info) {
    PanelView::OnInit(info);
    hellWayPanelView = this;
    const HellWayPanelViewComponent& widgets = Widgets();
    widgets.getCountBtn->onClick.Add(Bind(this, &HellWayPanelView::OnGetCountBtn));
    widgets.higherRewardBtn->onClick.Add(Bind(this, &HellWayPanelView::OnhigherRewardBtn));
    // The step is relative to the shown chapter: -1 goes back, 1 goes forward.
    widgets.curChapterIcon->onClick.Add(Bind(this, [this] { OnCurChapterBtn(-1); }));
    widgets.nextChapterIcon->onClick.Add(Bind(this, [this] { OnCurChapterBtn(1); }));
}

// Chapter ids count from 1 and the list from 0, so id 3 is entry 2. Null covers an id outside the
// list as well as a chapter whose road has no normal rewards.
Ptr<Chapter4HellWay> HellWayPanelView::RoadOf(int chapterId) const {
    const auto i = static_cast<std::size_t>(chapterId - 1);
    if (chapterId < 1 || i >= chapters.size() || chapters[i]->rewardList1.empty()) return nullptr;
    return chapters[i];
}

void HellWayPanelView::OnOpen(const Args& args) {
    PanelView::OnOpen(args);
    HellWaySystem& system = HellWaySystem::Instance();
    chapters = system.chapterList;
    curChapterID = system.GetShowChapterOnOpen();
    // A chapter that the system has no road for yet opens the highest one it has.
    for (int id = curChapterID; !RoadOf(curChapterID) && id > 0; --id)
        curChapterID = id;
    // Reached when no chapter at or below the wanted one has a road. The last chapter in the list
    // with rewards wins, and RoadOf finds it again only if its chapter number is its position plus
    // one.
    if (!RoadOf(curChapterID)) {
        for (const Ptr<Chapter4HellWay>& road : chapters) {
            if (!road->rewardList1.empty()) curChapterID = road->chapter;
        }
    }
    const Ptr<Chapter4HellWay> road = RoadOf(curChapterID);
    if (!road) return;
    // Must come first, since the calls below read chapter, which is set in there.
    InitPrefabs(road);
    // ShowCounts uses this text as its format, so it has to be loaded before that call.
    chapterText = ToLocalizationText("uih35");
    ShowCounts();
    OnOpenScilViewShow();
    SetInfoShow();
    befoChapterID = curChapterID;
    const HellWayPanelViewComponent& widgets = Widgets();
    ShowIfOrHide(widgets.leftIcon, curChapterID != kFirstChapter);
    ShowIfOrHide(widgets.rightIcon, curChapterID != kLastChapter);
}

void HellWayPanelView::OnHideComplete(UICloseMode /*mode*/) {
    // The base class is told Hide whatever mode the panel was closed with.
    PanelView::OnHideComplete(UICloseMode::Hide);
}

void HellWayPanelView::ShowCounts() {
    const HellWayPanelViewComponent& widgets = Widgets();
    widgets.curCount->SetText(Format("{0}/{1}", chapter->curCount(), NeedOfLastLevel(*chapter)));
    const std::string name = chapter->chapterInfo ? ToLocalizationText(chapter->chapterInfo->name) : std::string();
    widgets.curChapter->SetText(Format(chapterText, curChapterID, name));
    ShowIfOrHide(widgets.higherRewardBtn, !IsTrackBought(*chapter));
}

// Finds the highest reached level that still has an unclaimed reward, or -1. With level 5 reached,
// normal rewards all claimed and advanced level 4 open, the result is 4 if the track is bought and
// -1 if not.
int HellWayPanelView::GetLastRewardIndex() const {
    const int reached = chapter->level();
    const auto highest = [reached](const std::vector<Ptr<HellWayReward>>& track) {
        int last = -1;
        for (const Ptr<HellWayReward>& reward : track) {
            if (reward->level <= reached && !reward->isReceived) last = std::max(last, reward->level);
        }
        return last;
    };
    const int normal = highest(chapter->rewardList1);
    return IsTrackBought(*chapter) ? std::max(normal, highest(chapter->rewardList3)) : normal;
}

// Makes the given road the shown one and refills the rows, reusing those already created. chapter
// is assigned first because GetLastRewardIndex reads it.
void HellWayPanelView::InitPrefabs(const Ptr<Chapter4HellWay>& road) {
    chapter = road;
    const HellWayPanelViewComponent& widgets = Widgets();
    const int lastReward = GetLastRewardIndex();
    const int reached = road->level();
    const std::vector<Ptr<HellWayData>> steps = HellWaySystem::Instance().GetHellWayDataByChapter(road->chapter);
    const Ptr<PlayerChapterData> record = ChapterSystem::Instance().GetPlayerChapterDataById(road->chapter);
    const float medals = record ? static_cast<float>(record->curChapterMedal) : 0.0f;
    // A road short of its ten levels shows the levels it has.
    const std::size_t rows = std::min({steps.size(), road->rewardList1.size(), road->rewardList3.size()});
    if (rows < static_cast<std::size_t>(HellWaySystem::kLastStep)) {
        Log::Error(Format("the hell way of chapter {0} has {1} of its {2} levels", road->chapter, rows,
                          HellWaySystem::kLastStep));
    }
    // The row list grows and does not shrink, so a later refresh allocates just the rows still
    // lacking. If an allocation gives null, the method ends before any row is filled.
    for (std::size_t i = hellWayRewardPrefabsList.size(); i < rows; ++i) {
        const Ref<HellWayRewardPrefab> row = HellWayRewardPrefab::Allocate(widgets.hellWayRewardPrefab);
        if (!row) return;
        row->ShowPrefab(widgets.hellWayRewardPrefabTrans);
        row->Owner().SetSiblingIndex(static_cast<int>(i));
        hellWayRewardPrefabsList.push_back(row);
    }
    for (std::size_t i = 0; i < hellWayRewardPrefabsList.size(); ++i) {
        const Ref<HellWayRewardPrefab>& row = hellWayRewardPrefabsList[i];
        // Rows left from a longer road are kept hidden for later use.
        if (i >= rows) {
            Hide(row);
            continue;
        }
        const int rowIndex = static_cast<int>(i);
        Show(row);
        row->GeneralInit(this, road->rewardList1[i], reached, road->rewardList3[i], road, rowIndex, lastReward);
        row->SetSpecialLevel(rowIndex + 1);
        const int need = steps[i]->needPassCount;
        // With 30 medals and a need of 40 the fill is 0.75. A need of 0 counts as full, which also
        // avoids dividing by zero.
        row->SetExpSlider(need > 0 ? medals / static_cast<float>(need) : 1.0f, medals, need);
        // The index counts from 0 and the level from 1, so with level 3 reached the mark falls on
        // index 3, the row of level 4 being worked on.
        ShowIfOrHide(row->curImage, rowIndex == reached);
    }
}

void HellWayPanelView::OnOpenScilViewShow() {
    const HellWayPanelViewComponent& widgets = Widgets();
    const int reached = chapter->level();
    // Between the two limits the position runs past the end of the bar, which keeps it at the end.
    const float target = reached <= widgets.level3 ? 0.0f : 1.0f;
    const Ref<ScrollBar> bar = widgets.horizontalScrollbar;
    // A scroll still running from an earlier call would keep writing to the same bar and pull
    // against the new one.
    Tweens::Kill(scroll_);
    scroll_ =
        Tweens::Float(bar->GetValue(), target, kScrollTime, Bind(this, [bar](float value) { bar->SetValue(value); }));
}

void HellWayPanelView::SetInfoShow() {
    const HellWayPanelViewComponent& widgets = Widgets();
    widgets.curchapterName->SetText(ToLocalizationText(Format("chap0{0}", curChapterID)));
    widgets.nextChapterName->SetText(ToLocalizationText(Format("chap0{0}", curChapterID + 1)));
    // An id outside the sprite list gives null, as can happen for the chapter after the last one.
    const auto spriteOf = [&widgets](int chapterId) -> Ptr<Sprite> {
        const auto i = static_cast<std::size_t>(chapterId - 1);
        return chapterId >= 1 && i < widgets.chapterSprites.size() ? widgets.chapterSprites[i] : nullptr;
    };
    if (const Ref<Image> icon = widgets.curChapterIcon->Owner().GetComponent<Image>()) {
        icon->sprite = spriteOf(curChapterID);
    }
    if (const Ref<Image> icon = widgets.nextChapterIcon->Owner().GetComponent<Image>()) {
        icon->sprite = spriteOf(curChapterID + 1);
    }
}

// Moves to a neighbouring chapter or, when a check fails, puts curChapterID back so that it still
// matches the drawn road. Refresh and the claim popups depend on that match.
void HellWayPanelView::OnCurChapterBtn(int step) {
    const HellWayPanelViewComponent& widgets = Widgets();
    // Going forward requires the shown road to be complete: 90 of 100 stops here with a message.
    // Going back has no such condition.
    if (step > 0 && chapter->curCount() < NeedOfLastLevel(*chapter)) {
        WzMessage::ShowMsgById("uih36");
        return;
    }
    const int shown = curChapterID;
    // At either end the clamp yields the same chapter, which is then checked and redrawn like a
    // new one.
    curChapterID = std::clamp(curChapterID + step, kFirstChapter, kLastChapter);
    const ChapterSystem& chapterSystem = ChapterSystem::Instance();
    if (!chapterSystem.IsChapterOpen(curChapterID)) {
        WzMessage::ShowMsgById("extips17");
        curChapterID = shown;
    } else if (!chapterSystem.IsUnlockChapter(curChapterID)) {
        WzMessage::ShowMsgById("uisk02");
        curChapterID = shown;
    } else if (!RoadOf(curChapterID)) {
        // The shown road stays, so that its buttons keep selling and paying its own chapter.
        curChapterID = shown;
    } else {
        // Stepping back from the first chapter changes nothing on screen, so the transition is not
        // replayed for it.
        if (!(step < 0 && shown == kFirstChapter)) widgets.midTween->Restart();
        Refresh();
        OnOpenScilViewShow();
    }
    ShowIfOrHide(widgets.leftIcon, curChapterID != kFirstChapter);
    ShowIfOrHide(widgets.rightIcon, curChapterID != kLastChapter);
    befoChapterID = curChapterID;
}

// Redraws the road of curChapterID from current data. It leaves the scroll position alone, so
// claiming a reward does not move the list; a chapter change scrolls separately.
void HellWayPanelView::Refresh() {
    const Ptr<Chapter4HellWay> road = RoadOf(curChapterID);
    if (!road) return;
    InitPrefabs(road);
    SetInfoShow();
    ShowCounts();
}

void HellWayPanelView::OnGetCountBtn() {
    UIMgr::Pop(PopPanel::Create(PopName::PopCountInfoShow, {UIName::HellWay}).SetBlur(true), PopType::Now);
}

void HellWayPanelView::OnhigherRewardBtn() {
    UIMgr::Pop(PopPanel::Create(PopName::PopHigherPriceShow, {curChapterID})
                   .AddListener(Bind(this, &HellWayPanelView::SetLock))
                   .SetBlur(true),
               PopType::Now);
}

void HellWayPanelView::SetLock() {
    Refresh();
    // Hides the buy button regardless of what ShowCounts decided during the refresh.
    Hide(Widgets().higherRewardBtn);
}

// The argument has no effect; which tracks are paid is decided by the road itself.
void HellWayPanelView::GetAllReward(bool /*isAdvanced*/) {
    // The road takes the advanced rewards too once its track is bought.
    chapter->GetRewards(Bind(this, [this](const ItemShows& granted) {
        ShowRewardPop(granted);
        Refresh();
    }));
}

// With the track bought, the popup gets just the granted items. Otherwise it also gets the
// advanced rewards of the levels reached so far, to show what the track would add.
void HellWayPanelView::ShowRewardPop(const ItemShows& granted) const {
    if (IsTrackBought(*chapter)) {
        UIMgr::Pop(PopPanel::Create(PopName::PopHellWayReward, {true, curChapterID, granted, Hint::PopNone}),
                   PopType::Now);
        return;
    }
    UIMgr::Pop(
        PopPanel::Create(PopName::PopHellWayReward, {false, curChapterID, granted, ShowHightReward(), Hint::PopNone}),
        PopType::Now);
}

// Collects the advanced rewards up to the reached level without looking at whether they were
// claimed. Rows are appended as they come, so an item given at two levels appears twice.
ItemShows HellWayPanelView::ShowHightReward() const {
    ItemShows rows;
    const int reached = chapter->level();
    for (const Ptr<HellWayReward>& reward : chapter->rewardList3) {
        if (reward->level > reached) continue;
        std::ranges::copy(RowsOf(reward), std::back_inserter(rows));
    }
    return rows;
}

}  // namespace Game::UI
