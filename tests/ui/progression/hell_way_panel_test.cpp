/*
 * Drives the hell way window through the running game. The fixture brings a returning player to
 * the lobby, and each test sets chapter 1's medals, and in some cases changes the road's rewards,
 * before the window opens. It then reads the rows, the scroll bar or the reward pop-up. The
 * systems are singletons shared with the view, so a test changes the data there and checks what
 * the view makes of it.
 */
#include "ui/progression/hell_way_panel.h"

#include <gmock/gmock.h>

#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/scroll_bar.h"
#include "engine/canvas/image.h"
#include "engine/canvas/ui_rect.h"
#include "engine/core/loop.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/enums/screen_names.h"
#include "game/progression/chapter_system.h"
#include "game/progression/hell_way_system.h"
#include "game/startup/game_entry.h"
#include "game/support/started_game.h"
#include "support/expected_errors.h"
#include "support/player.h"
#include "support/ui_stage.h"
#include "ui/character/item_prefab.h"
#include "ui/character/reward_list.h"
#include "ui/popups/reward_notices.h"

namespace Game::UI {
namespace {

using Testing::WaitFor;

/// A returning player in the lobby, with chapter 1's road half walked.
class HellWayPanel : public testing::Test {
protected:
    // The wait for levelText holds each test body back until the lobby is up.
    HellWayPanel() {
        game_.SkipTutorial();
        game_.Start();
        GameEntry::StartGame();
        WaitFor("levelText");
    }

    // Chapter ids count from 1 and the list from 0, so entry 0 is chapter 1. The reference is to
    // the live road, which lets tests change what the window will show.
    static Chapter4HellWay& Road() { return *HellWaySystem::Instance().chapterList.at(0); }

    /// Medals between the needs of that level and the next.
    static void SetMedals(int medals) {
        ChapterSystem::Instance().GetPlayerChapterDataById(1)->curChapterMedal = medals;
    }

    // The need comes from the loaded data, so expected values follow the tables instead of fixed
    // numbers.
    static int NeedOf(int level) {
        return HellWaySystem::Instance().GetHellWayDataByChapterAndLevel(1, level)->needPassCount;
    }

    // Half a second outlasts the 0.3 s opening scroll, so the view is handed back at rest.
    static Ref<HellWayPanelView> Open() {
        UIMgr::OpenUI(UIName::HellWay, true);
        WaitFor("HellWay");
        Engine::Loop::Advance(0.5f);
        return HellWayPanelView::hellWayPanelView;
    }

    Testing::StartedGame game_;
};

TEST_F(HellWayPanel, TheBarsFollowTheMedalsAndTakeAllSitsOnTheLastLevelWithARewardWaiting) {
    // Half way between two needs, in whole medals: needs of 50 and 60 would give 55. Levels 1 to 5
    // are then reached and level 6 is under way.
    const int medals = NeedOf(5) + (NeedOf(6) - NeedOf(5)) / 2;
    SetMedals(medals);
    // This leaves levels 2 and 5 waiting with claimed ones between them, so taking all has to
    // reach back past 3 and 4.
    for (const int level : {1, 3, 4})
        Road().rewardList1.at(level - 1)->GetReward(nullptr);
    const Ref<HellWayPanelView> view = Open();
    Testing::UiStage::Screenshot("HellWay");
    ASSERT_EQ(view->hellWayRewardPrefabsList.size(), 10u);
    // The result is a level number despite the name: 5 means row 4, and -1 means that nothing is
    // waiting.
    EXPECT_EQ(view->GetLastRewardIndex(), 5);
    for (int i = 0; i < 10; ++i) {
        const HellWayRewardPrefab& row = *view->hellWayRewardPrefabsList[i];
        // Row i stands for level i + 1, so the button sits on level 5 and the current mark on
        // level 6.
        EXPECT_EQ(row.getBtn->Owner().IsActive(), i == 4) << i;
        EXPECT_EQ(row.curImage->IsActive(), i == 5) << i;
        if (i < 5) EXPECT_FLOAT_EQ(row.jinDuRect->Width(), kHellWayFullBar) << i;
        if (i > 5) EXPECT_FALSE(row.jinDuImage->Owner().IsActive()) << i;
    }
    // The bar measures medals against level 6's whole need, not the stretch from level 5. With
    // needs of 50 and 60 and 55 medals it fills 55/60 of kHellWayPartBar, not half.
    EXPECT_FLOAT_EQ(view->hellWayRewardPrefabsList[5]->jinDuRect->Width(),
                    static_cast<float>(medals) / static_cast<float>(NeedOf(6)) * kHellWayPartBar);

    Testing::Tap(view->hellWayRewardPrefabsList[4]->getBtn->Owner().Name());
    WaitFor("PopHellWayReward");
    EXPECT_TRUE(Road().rewardList1.at(1)->isReceived);
    EXPECT_TRUE(Road().rewardList1.at(4)->isReceived);
    EXPECT_FALSE(Road().rewardList3.at(0)->isReceived);
    const PopHellWayReward& pop = *Testing::VisibleObject("PopHellWayReward").GetComponent<PopHellWayReward>();
    EXPECT_TRUE(pop.isHellWay);
    EXPECT_FALSE(pop.isAdvanced);
    // The advanced rewards of levels 1 to 5 are offered beside the two levels taken.
    EXPECT_EQ(pop.itemShows2.size(), view->ShowHightReward().size());
    EXPECT_FALSE(pop.gereralTrans2->Icons().empty());
    Testing::UiStage::Screenshot("PopHellWayReward");
    EXPECT_EQ(view->GetLastRewardIndex(), -1);

    // Closing gives back the window's own icons, not the road's.
    Testing::Tap("PopHellWayReward/closeBtn1");
    Testing::WaitGone("PopHellWayReward");
    Testing::UiStage::Screenshot("HellWayAfterClaim");
    EXPECT_TRUE(pop.gereralTrans2->Icons().empty());
    // Row 1 is level 2, one of the two just claimed, so its icon must outlive the pop-up that
    // showed the same reward.
    EXPECT_TRUE(view->hellWayRewardPrefabsList[1]->itemPrefab1->Owner().IsActiveInScene());
}

TEST_F(HellWayPanel, AStepToAChapterWithoutARoadKeepsTheShownChapter) {
    SetMedals(NeedOf(10));
    const Ref<HellWayPanelView> view = Open();
    ASSERT_EQ(view->curChapterID, 1);
    // Chapter 2 has a road in the system only once the player's rank reaches it.
    const bool hasSecond = HellWaySystem::Instance().chapterList.size() > 1 &&
                           !HellWaySystem::Instance().chapterList[1]->rewardList1.empty() &&
                           ChapterSystem::Instance().IsUnlockChapter(2);
    view->OnCurChapterBtn(1);
    if (!hasSecond) {
        EXPECT_EQ(view->curChapterID, 1);
        EXPECT_EQ(view->chapter->chapter, 1);
    } else {
        EXPECT_EQ(view->chapter->chapter, view->curChapterID);
    }
    // Stepping back ends on chapter 1 in both cases: from chapter 2 it returns there, and from
    // chapter 1 there is no earlier chapter to show.
    view->OnCurChapterBtn(-1);
    EXPECT_EQ(view->curChapterID, 1);
    EXPECT_EQ(view->chapter->chapter, 1);
}

TEST_F(HellWayPanel, ARoadShortOfItsTenLevelsShowsTheLevelsItHas) {
    // The road as the system makes it from data without a tenth level.
    Road().rewardList1.pop_back();
    // Both lists lose their last entry, so the two tracks keep the same length.
    Road().rewardList3.pop_back();
    SetMedals(NeedOf(9));
    // The collector has to exist before the window opens, because the message about the short road
    // comes up during Open.
    Testing::ExpectedErrors errors;
    const Ref<HellWayPanelView> view = Open();
    EXPECT_THAT(errors.Take(), testing::Contains(testing::HasSubstr("has 9 of its 10 levels")));
    ASSERT_EQ(view->hellWayRewardPrefabsList.size(), 9u);
    EXPECT_EQ(view->GetLastRewardIndex(), 9);
    EXPECT_TRUE(view->hellWayRewardPrefabsList[8]->getBtn->Owner().IsActive());
    Testing::UiStage::Screenshot("HellWayNineLevels");
}

TEST_F(HellWayPanel, OpeningScrollsToTheProgressOverAThirdOfASecond) {
    SetMedals(NeedOf(8));
    // Open() would run 0.5 s and miss the scroll in motion, so the window is opened by hand.
    UIMgr::OpenUI(UIName::HellWay, true);
    WaitFor("HellWay");
    const Ref<HellWayPanelView> view = HellWayPanelView::hellWayPanelView;
    const HellWayPanelViewComponent& widgets = view->Widgets();
    // A road walked past its seventh level ends at its last rows, reached in 0.3 s.
    Engine::Loop::Advance(0.1f);
    // About a third of the way through the scroll, the bar must have left 0 without having reached
    // 1. The next 0.25 s make 0.35 s in all, just past the end.
    const float early = widgets.horizontalScrollbar->GetValue();
    EXPECT_GT(early, 0.0f);
    EXPECT_LT(early, 1.0f);
    Engine::Loop::Advance(0.25f);
    EXPECT_FLOAT_EQ(widgets.horizontalScrollbar->GetValue(), 1.0f);

    // Back to a road at its start, which scrolls back to the first rows.
    SetMedals(0);
    // The view takes up the new medal count first, since the scroll started next heads for the row
    // that count gives.
    view->Refresh();
    view->OnOpenScilViewShow();
    Engine::Loop::Advance(0.35f);
    EXPECT_FLOAT_EQ(widgets.horizontalScrollbar->GetValue(), 0.0f);
}

}  // namespace
}  // namespace Game::UI
