/*
 * Opens the tower page of the level-choice screen for a player with a saved tower record and
 * checks its layout, its texts and what the play button leads to. The fixture stores the record
 * before the screen opens, and Open then adjusts the live page so that downloads and combat
 * strength do not decide the outcome. Most tests go on from the returned page, changing vigor or
 * the level's ticket count just before they tap. The last one sends the event for coming back from
 * a tower instead of playing through one.
 */
#include "ui/levels/battle_level_tower.h"

#include <gmock/gmock.h>

#include <set>
#include <string>

#include "engine/animation/tween.h"
#include "engine/animation/tween_animation.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/text.h"
#include "engine/core/loop.h"
#include "engine/host/screen.h"
#include "framework/core/events/event_center.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/level_data.h"
#include "game/data/data_system.h"
#include "game/data/enums/screen_names.h"
#include "game/data/event_id.h"
#include "game/data/player/player_level_data.h"
#include "game/progression/chapter_system.h"
#include "game/progression/player_system.h"
#include "game/progression/vigor_system.h"
#include "support/expected_errors.h"
#include "support/ui_stage.h"
#include "ui/levels/level_chose_panel.h"
#include "ui/lobby/returning_player.h"

namespace Game::UI {
namespace {

using Testing::IsVisible;
using Testing::Tap;
using Testing::TextsOf;
using Testing::WaitFor;

constexpr int kTowerChapter = 2;

/// A player who has reached the second chapter, whose tower holds a record floor of 3.
class TowerList : public Testing::ReturningPlayer {
protected:
    TowerList() {
        PlayerSystem::Instance().SetMaxChapter(kTowerChapter);
        const auto record = New<PlayerChapterData>();
        record->chapterId = kTowerChapter;
        // The two figures feed different texts: the record floor 3 gives the offer to continue
        // from floor 4, while maxWinLayer gives "Best floor: 5".
        record->curRecordNodeInTower = 3;
        record->curRecordNodeCountInTower = 1;
        record->maxWinLayer = 5;
        DataSystem::GetPlayerTable<PlayerChapterData>()->Insert(record);
    }

    // Returns the page's component so that tests can reach its fields. The flag and the score are
    // written to that component, so they can be set only once the screen is up.
    Ref<BattleLevel_Tower> Open() {
        Testing::UiStage::Open(UIName::LevelChose, {BattleMode::BattleMode_Tower});
        WaitFor("playBtn");
        const Ref<BattleLevel_Tower> tower = UIMgr::GetUIView<LevelChosePanelView>(UIName::LevelChose)->Widgets().tower;
        // The chapter's assets are taken as present; the download has its own tests.
        tower->isDownLoad = true;
        tower->combatScore = 1e6f;
        return tower;
    }

    static std::set<std::string> Toasts() {
        std::set<std::string> toasts;
        for (int i = 0; i < 20; ++i) {
            if (IsVisible("msgText")) toasts.insert(TextsOf("msgText").front());
            Loop::Advance(0.1f);
        }
        return toasts;
    }
};

TEST_F(TowerList, ATabletLaysTheRewardsAndTheDropsOutWithoutAGap) {
    // Set before Open, so that the page is laid out for this screen. The diagonal is 2560 pixels,
    // which at 264 dpi is about 9.7 inches.
    Screen::SetSize(2048, 1536);
    Screen::SetDpi(264);
    const Ref<BattleLevel_Tower> tower = Open();
    Loop::Advance(0.5f);
    Testing::UiStage::Screenshot("tower_list_tablet");
    EXPECT_EQ(tower->layoutGroup->Gap(), Vector2(0));
}

TEST_F(TowerList, ShowsTheChaptersTowerAndOffersToContinueFromTheFloorAfterTheRecord) {
    const Ref<BattleLevel_Tower> tower = Open();
    EXPECT_EQ(tower->levelName->GetText(), "Tower of the Frozen Keep");
    EXPECT_EQ(tower->maxWinLayer->GetText(), "Best floor: 5");
    EXPECT_EQ(tower->vigorText->GetText(), "-5");
    Loop::Advance(0.5f);  // past the appear animations
    Testing::UiStage::Screenshot("tower_list");

    // Well above the cost of 5, so the tap reaches the question about continuing instead of ending
    // at the vigor toast.
    VigorSystem::Instance().playerVigorData->curVigor = 20;
    Tap("playBtn");
    WaitFor("skipText");
    EXPECT_THAT(TextsOf("skipText"), testing::ElementsAre("Continue the climb from floor 4?"));
    Testing::UiStage::Screenshot("tower_list_continue");
    {
        // The chapter is not on the device here: the mode cannot load the level and refuses the start.
        Testing::ExpectedErrors missingChapter;
        Tap("goOnBtn");
        Loop::Advance(0.5f);
        // An error must really have been reported: this shows that the start was tried and failed,
        // not that the tap did nothing.
        EXPECT_FALSE(missingChapter.Take().empty());
    }
    // A refused start spends nothing and keeps the list, rather than closing onto an empty screen.
    EXPECT_EQ(VigorSystem::Instance().playerVigorData->curVigor, 20);
    EXPECT_TRUE(IsVisible("playBtn"));
}

TEST_F(TowerList, EveryFillPlaysTheAppearAnimationsAgain) {
    const Ref<BattleLevel_Tower> tower = Open();
    // With an empty list both loops below would pass without checking a single animation.
    ASSERT_FALSE(tower->tweens.empty());
    Loop::Advance(1);
    for (const Ref<TweenAnimation>& tween : tower->tweens) {
        EXPECT_FALSE(tween->GetTween().IsPlaying());
    }
    // Fills the open page a second time. The loop is not advanced afterwards, so the animations
    // must be playing as soon as Init returns.
    tower->Init(UIMgr::GetUIView<LevelChosePanelView>(UIName::LevelChose));
    for (const Ref<TweenAnimation>& tween : tower->tweens) {
        EXPECT_TRUE(tween->GetTween().IsPlaying());
    }
}

TEST_F(TowerList, WithoutVigorThePlayButtonStopsAtTheToastAndOffersNoTickets) {
    // Vigor and tickets are both short here. The vigor check has to win, before the question about
    // continuing and before the offer of tickets.
    Open()->curLevelData->challengeTicketCount = 1;
    VigorSystem::Instance().playerVigorData->curVigor = 0;
    Tap("playBtn");
    EXPECT_THAT(Toasts(), testing::Contains("Not enough vigor"));
    EXPECT_FALSE(IsVisible("skipText"));
    EXPECT_FALSE(IsVisible("PopAD"));
    EXPECT_TRUE(IsVisible("playBtn"));
}

TEST_F(TowerList, TheFirstClearOfTheWholeTowerShowsItsRewardsOnceBack) {
    Open();
    const Ptr<PlayerChapterData> record = ChapterSystem::Instance().GetPlayerChapterDataById(kTowerChapter);
    struct Case {
        int passCount;
        bool isLast;
        bool shows;
    };
    // Rewards need both the last floor and a pass count of 1, and the first two cases each miss
    // one of these. The case that shows them comes last, because its pop-up would otherwise still
    // be open when a later case expects none.
    for (const Case& end : {Case{1, false, false}, Case{2, true, false}, Case{1, true, true}}) {
        // The count goes into the player's record before the event is sent, since the event itself
        // carries only whether the floor was the last.
        record->passCount = end.passCount;
        EventCenter::SendEvent(EventType::Battle, EventID::OnBackTowerUI, end.isLast);
        Loop::Advance(0.5f);
        EXPECT_EQ(IsVisible("PopGetItems"), end.shows) << end.passCount << " clears, last floor " << end.isLast;
    }
}

}  // namespace
}  // namespace Game::UI
