/*
 * Drives the conquer page of the level-choice screen by tapping named widgets and reading their
 * texts. Each test first writes chapter points, passed story levels or tasks straight into the
 * system singletons, then calls Open, because the page takes these in when it is filled. Points
 * and story levels together decide which difficulty is open, and that decides the bar, the cost
 * and the level a start picks. The tests then check both sides of a start: what the screen shows,
 * and what has happened to the player's vigor.
 */
#include <gmock/gmock.h>

#include <set>

#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/text.h"
#include "engine/core/loop.h"
#include "framework/core/text/localized_text.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/level_data.h"
#include "game/data/config/task_data.h"
#include "game/data/data_system.h"
#include "game/data/enums/screen_names.h"
#include "game/data/player/player_level_data.h"
#include "game/engagement/task.h"
#include "game/engagement/task_system.h"
#include "game/modes/battle_mode_system.h"
#include "game/progression/chapter_system.h"
#include "game/progression/level_system.h"
#include "game/progression/vigor_system.h"
#include "support/ui_stage.h"
#include "ui/levels/battle_level_conquer.h"
#include "ui/levels/level_chose_panel.h"
#include "ui/lobby/returning_player.h"

namespace Game::UI {
namespace {

using testing::AnyOf;
using testing::ElementsAre;
using Testing::IsVisible;
using Testing::Tap;
using Testing::TextsOf;
using Testing::WaitFor;

/// The story levels that open the first chapter's three difficulties.
constexpr int kOpensEasy = 110105;
constexpr int kOpensNormal = 110106;

/// A returning player for whom the conquer mode is open, with the first chapter's points given by the test.
class ConquerList : public Testing::ReturningPlayer {
protected:
    // Vigor begins at 20 with its cost switched on. The tests count from that number: an Easy
    // start that costs 5 leaves 15, and a refused start must leave 20.
    ConquerList() {
        BattleModeSystem::Instance().UnlockMode(1, BattleMode::BattleMode_Conquer);
        VigorSystem::Instance().isNeedCostVigor = true;
        VigorSystem::Instance().playerVigorData->curVigor = 20;
    }

    // Writes the points of chapter 1 directly into the player's record, so call it before Open.
    // The record must already exist, as the result of the lookup is dereferenced at once.
    static void SetPoints(int points) {
        ChapterSystem::Instance().GetPlayerChapterDataById(1)->curChapterMedal = points;
    }

    static void Open() {
        UIMgr::OpenUI(UIName::LevelChose, true, {BattleMode::BattleMode_Conquer});
        WaitFor("conquer/sliderText");
        Loop::Advance(0.6f);
    }

    // Takes the first match. If no text goes by that name, at(0) throws and ends the test instead
    // of reading beyond the end.
    static std::string TextOf(std::string_view name) { return TextsOf(name).at(0); }

    /// The toasts of the next two seconds.
    static std::set<std::string> Toasts() {
        // A toast stays up over several of the 20 samples, and the set folds these repeats into
        // one entry. The order in which different toasts appeared is lost.
        std::set<std::string> toasts;
        for (int i = 0; i < 20; ++i) {
            if (IsVisible("msgText")) toasts.insert(TextOf("msgText"));
            Loop::Advance(0.1f);
        }
        return toasts;
    }
};

TEST_F(ConquerList, NoPointsWithTheFirstOpenerPassedPlayEasyAtTheBarsFirstThreshold) {
    SetPoints(0);
    LevelSystem::Instance().UnLockLevel(kOpensEasy, 1);
    Open();
    // With 0 points and only the Easy opener passed, the bar counts towards 10, the points at
    // which Normal would follow.
    EXPECT_EQ(TextOf("conquer/sliderText"), "0/10");
    EXPECT_EQ(TextOf("conquer/curHardModeText"), "Easy");
    EXPECT_EQ(TextOf("conquer/nextTitle"), "Normal");
    EXPECT_EQ(TextOf("conquer/vigorText"), "-5");
    EXPECT_TRUE(IsVisible("conquer/dropItemTrans"));
    Testing::UiStage::Screenshot("conquer-list");

    Tap("conquer/playBtn");
    const Ptr<BattleModeBase> mode = BattleModeSystem::Instance().curBattleMode;
    ASSERT_EQ(mode->battleMode(), BattleMode::BattleMode_Conquer);
    // Either of the two levels may be picked for an Easy start, so the test accepts both.
    EXPECT_THAT(mode->levelData->ID, AnyOf(120101, 120102));
    EXPECT_EQ(VigorSystem::Instance().playerVigorData->curVigor, 15);
}

// Reaching a difficulty takes both its points and its story level. Here 35 points are beyond the
// 30 for Hard, but level 110107 has not been passed, so Normal stays open and the page names the
// missing level.
TEST_F(ConquerList, PointsPastTheHardThresholdKeepNormalWhileItsOpenerIsShut) {
    SetPoints(35);
    LevelSystem::Instance().UnLockLevel(kOpensEasy, 1);
    LevelSystem::Instance().UnLockLevel(kOpensNormal, 1);
    Open();
    // The count is not cut off at the threshold: 35 points stand against 30 although the bar
    // itself ends there.
    EXPECT_EQ(TextOf("conquer/sliderText"), "35/30");
    EXPECT_EQ(TextOf("conquer/curHardModeText"), "Normal");
    EXPECT_EQ(TextOf("conquer/nextTitle"), "Hard");
    EXPECT_EQ(TextOf("conquer/needCountText"), "Clear level 7 of the story to open");
    const auto& list = *Testing::VisibleObject("conquer").GetComponent<BattleLevel_Conquer>();
    // The bar covers the open difficulty's own span, from the 10 points that open Normal to the 30
    // that lead on to Hard.
    EXPECT_EQ(list.conquerSlider->MinValue(), 10);
    EXPECT_EQ(list.conquerSlider->MaxValue(), 30);
    EXPECT_EQ(list.nextTitle->color, list.colorList.at(2)) << "the hard title in the hard colour";
}

TEST_F(ConquerList, OnlyAShortageOfVigorIsOfferedAfterARefusedStart) {
    SetPoints(70);
    // All three openers are passed and 70 points exceed the last threshold of 60, so Hard is open
    // and points alone cannot hold it back.
    for (const int level : {kOpensEasy, kOpensNormal, 110107})
        LevelSystem::Instance().UnLockLevel(level, 1);
    Open();
    EXPECT_EQ(TextOf("conquer/curHardModeText"), "Hard");
    EXPECT_EQ(TextOf("conquer/sliderText"), "70/60");
    EXPECT_FALSE(IsVisible("conquer/downObj"));

    // A hard level asks for a ticket that the player lacks.
    Tap("conquer/playBtn");
    // ElementsAre wants this toast and no other, so a second message about vigor within the two
    // seconds would fail the test.
    EXPECT_THAT(Toasts(), ElementsAre("Not enough fracture fragments"));
    EXPECT_FALSE(IsVisible("PopBuyVigorShow"));
    EXPECT_EQ(VigorSystem::Instance().playerVigorData->curVigor, 20);

    // The ticket is still lacking, yet the pop-up for vigor comes up now: a shortage of vigor is
    // answered before the shortage of tickets.
    VigorSystem::Instance().playerVigorData->curVigor = 2;
    Tap("conquer/playBtn");
    WaitFor("PopBuyVigorShow");
    EXPECT_TRUE(IsVisible("LevelChose"));
}

TEST_F(ConquerList, AChapterWithoutALevelOfTheOpenDifficultyShowsNoCostAndRefusesTheStart) {
    SetPoints(0);
    LevelSystem::Instance().UnLockLevel(kOpensEasy, 1);
    // The chapter's easy levels moved to another difficulty: Easy, the open one, has none left.
    for (const Ptr<LevelData>& level : DataSystem::GetConfigTable<LevelData>()->All()) {
        // Changes the table's rows in place through their pointers, which is why it has to happen
        // before Open reads them.
        if (level->mode == BattleMode::BattleMode_Conquer && level->chapter == 1 && level->hardMode == HardMode::Easy)
            level->hardMode = HardMode::Normal;
    }
    Open();
    EXPECT_EQ(TextOf("conquer/curHardModeText"), "Easy");
    EXPECT_FALSE(IsVisible("conquer/costObj"));
    EXPECT_FALSE(IsVisible("conquer/levelDesc"));
    EXPECT_FALSE(IsVisible("conquer/dropItemTrans"));

    Tap("conquer/playBtn");
    Loop::Advance(1);
    // The mode object itself is there, but no level was handed to it, so nothing was started or
    // paid for.
    EXPECT_FALSE(BattleModeSystem::Instance().curBattleMode->levelData);
    EXPECT_EQ(VigorSystem::Instance().playerVigorData->curVigor, 20);
    EXPECT_FALSE(IsVisible("PopBuyVigorShow"));
    EXPECT_TRUE(IsVisible("LevelChose"));
}

/// A conquer task of the packaged rows, of that chapter and difficulty, made in the given state.
Ptr<Task> ConquerTask(int chapter, TaskHard hard, bool isDone, bool isReward) {
    // Returns a task made from the first row that matches. Two calls with the same chapter and
    // difficulty therefore share one row ID and differ only in their state flags, as the doing and
    // claimed tasks of the test below do.
    for (const Ptr<TaskData>& row : TaskSystem::Instance().taskDatas) {
        if (row->type == TaskType::Extension && row->chapterId == chapter && row->taskHard == hard) {
            return Task::CreateTask(row->ID, std::nullopt, isDone, isReward, 0, {});
        }
    }
    throw std::runtime_error("the package has no such conquer task");
}

TEST_F(ConquerList, TheChaptersConquerTasksShowClaimableOnesFirstThenTheOpenDifficultysAndTheRowsFollowTheirState) {
    SetPoints(0);
    LevelSystem::Instance().UnLockLevel(kOpensEasy, 1);
    const Ptr<Task> claimable = ConquerTask(1, TaskHard::Normal, true, false);
    const Ptr<Task> doing = ConquerTask(1, TaskHard::Easy, false, false);
    const Ptr<Task> claimed = ConquerTask(1, TaskHard::Easy, true, true);
    const Ptr<Task> otherChapter = ConquerTask(2, TaskHard::Easy, false, false);
    // The list order differs from the expected one: doing, other chapter, claimed, claimable must
    // become claimable, doing, claimed. The task of chapter 2 drops out, which leaves three rows
    // of four tasks.
    TaskSystem::Instance().doingTaskList = {doing, otherChapter, claimed, claimable};
    Open();

    ASSERT_TRUE(claimable && doing && claimed);
    const auto& rows = Testing::VisibleObject("conquer").GetComponent<BattleLevel_Conquer>()->testPrefabList;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->task, claimable) << "a claimable task of any difficulty comes first";
    EXPECT_EQ(rows[1]->task, doing);
    EXPECT_EQ(rows[2]->task, claimed);
    EXPECT_FALSE(IsVisible("conquer/unlockText"));
    // Widgets are checked through each row's own references, because the three rows hold widgets
    // of the same names and a lookup by name could not tell them apart.
    const auto shows = [](const Ref<SceneObject>& widget) { return widget->IsActiveInScene(); };
    const auto button = [](const Ref<Button>& widget) { return Ref<SceneObject>(&widget->Owner()); };
    EXPECT_TRUE(shows(button(rows[0]->getBtn)) && shows(rows[0]->unReceiveIcon));
    EXPECT_TRUE(shows(rows[1]->doingText) && !shows(button(rows[1]->getBtn)) && !shows(button(rows[1]->refreshBtn)));
    EXPECT_TRUE(shows(rows[2]->doneIcon) && !shows(button(rows[2]->getBtn)));
    EXPECT_TRUE(shows(button(rows[2]->refreshBtn)))
        << "one task of the open difficulty is in progress, fewer than three";
    Testing::UiStage::Screenshot("conquer-list-tasks");

    // The name is enough here, since the checks above found this button showing on the claimable
    // row alone.
    Tap("conquer/getBtn");
    WaitFor("PopGetItems");
    EXPECT_TRUE(claimable->isReward()) << "the claim is booked";

    // Only a task of chapter 2 remains, so chapter 1 has nothing to list. Closing and opening the
    // screen fills the page again, after which its earlier rows must be inactive.
    TaskSystem::Instance().doingTaskList = {otherChapter};
    UIMgr::CloseUI(UIName::LevelChose);
    Loop::Advance(1);
    Open();
    for (const Ref<ExtensionPrefab>& row : rows)
        EXPECT_FALSE(row->Owner().IsActive());
    EXPECT_TRUE(IsVisible("conquer/unlockText")) << "no conquer task of the chapter";
}

}  // namespace
}  // namespace Game::UI
