/*
 * Tests the wave view of the battle screen, mostly by sending it the battle events it listens to
 * and reading back its texts, colours and visibility. Most tests send the mode-start event first,
 * because the same later event gives different wording or widgets in each mode, and then advance
 * the clock tick by tick through the count-down. State is shared through singletons such as the
 * current mode, the value controller and the static wave view. The last two tests build their own
 * battle world, as they need other nodes or a changed level before the battle begins.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "engine/canvas/canvas_element.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/text.h"
#include "engine/core/loop.h"
#include "framework/core/events/event_center.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/time/time_task.h"
#include "game/battle/battle_flow.h"
#include "game/battle/battle_states.h"
#include "game/battle/controllers/battle_fun_ctrl.h"
#include "game/battle/controllers/battle_monster_ctrl.h"
#include "game/battle/controllers/battle_value_ctrl.h"
#include "game/battle/themes/battle_fun.h"
#include "game/data/config/entry_data.h"
#include "game/data/config/level_data.h"
#include "game/data/data_system.h"
#include "game/data/event_id.h"
#include "game/modes/battle_mode_system.h"
#include "game/progression/level_system.h"
#include "game/role/buffs/buff.h"
#include "game/support/battle_world.h"
#include "support/player.h"
#include "support/ui_stage.h"
#include "ui/battle/battle_panel.h"
#include "ui/battle/battle_wave.h"
#include "ui/battle/widgets/battle_notices.h"
#include "ui/battle/widgets/buff_icons.h"
#include "ui/battle/widgets/kill_notices.h"
#include "ui/battle/widgets/screen_markers.h"

namespace Game::UI {
namespace {

class BattleWaveTest : public testing::Test {
protected:
    // The view is fetched after the battle has begun and one step has run; tests reuse this
    // reference even across a second battle.
    BattleWaveTest() {
        world.SetNodes(Testing::BattleWorld::kQuietNodeFirst);
        world.Begin();
        Loop::Step();
        wave = BattleWave::staticWave;
    }

    // Argument types are deduced from the call, so 2 travels as an int and false as a bool; pass
    // values of the type the event is meant to carry.
    template <class... Values>
    static void Send(const char* id, const Values&... values) {
        EventCenter::SendEvent(EventType::Battle, id, values...);
    }

    // A null reference counts as not shown, so callers needn't test for it first. The overload
    // below does the same for components by way of their owner.
    static bool Shows(const Ref<SceneObject>& object) { return object && object->IsActiveInScene(); }
    template <class T>
    static bool Shows(const Ref<T>& component) {
        return component && component->Owner().IsActiveInScene();
    }

    /// Runs a tick of the one-second timers.
    static void Second() { Loop::Advance(1.001f); }

    Testing::BattleWorld world;
    Ref<BattleWave> wave;
};

// The count-down event carries the wave, the seconds and whether it is the last one. With 3
// seconds, one tick leaves 2, and after the third the number gives way to the start text.
TEST_F(BattleWaveTest, AConquerCountDownNamesItsWaveAndTheLastOne) {
    ASSERT_TRUE(wave);
    Send(EventID::OnBattleModeStart, BattleMode::BattleMode_Conquer);
    Send(EventID::OnWaveInfoChanged, 2, 5);
    Send(EventID::OnLeftMonsterCountChanged, 7);
    EXPECT_EQ(wave->curWaveText->GetText(), "2");
    EXPECT_EQ(wave->conquer->totalWaveText->GetText(), "/5");
    EXPECT_EQ(wave->monsterCountText->GetText(), "7");

    Send(EventID::OnWaveCountDown, 2, 3, false);
    EXPECT_EQ(wave->waveText->GetText(), "Wave 2");
    EXPECT_EQ(wave->waveCDText->GetText(), "3");
    EXPECT_FALSE(Shows(wave->lastWaveBoss));
    Testing::UiStage::Screenshot("battle_wave_count_down");
    Second();
    EXPECT_EQ(wave->waveCDText->GetText(), "2");
    Second();
    Second();
    EXPECT_TRUE(Shows(wave->startText));
    EXPECT_EQ(wave->startText->GetText(), "Fight!");
    EXPECT_FALSE(Shows(wave->waveCDText));

    // The last-wave flag changes both lines as soon as the event arrives, without a tick in
    // between.
    Send(EventID::OnWaveCountDown, 5, 3, true);
    EXPECT_EQ(wave->waveText->GetText(), "Final wave");
    EXPECT_EQ(wave->startText->GetText(), "The last wave!");
    EXPECT_TRUE(Shows(wave->lastWaveBoss));
    EXPECT_TRUE(Shows(wave->bossShowObj));
}

// The tip is shown first and checked, so its disappearance can be put down to the count-down and
// not to its never having opened.
TEST_F(BattleWaveTest, ACountDownFadesTheSpecialKillTipAtOnce) {
    const Ref<SpecialKillTip> tip = BattlePanelView::panelView->Widgets().feedback->specialKillTip;
    Send(EventID::SpecialKillTips, DeadMode::Head, 1);
    ASSERT_TRUE(Shows(tip));
    Send(EventID::OnBattleModeStart, BattleMode::BattleMode_Conquer);
    Send(EventID::OnWaveCountDown, 2, 3, false);
    Loop::Advance(0.3f);  // its fade
    EXPECT_FALSE(Shows(tip)) << "well before its own time is up";
}

// Starting from 8, two ticks leave 6 in the small text. The third leaves 5, which moves to the
// large text: the small one is deactivated, whereas the large one is switched through its group's
// alpha.
TEST_F(BattleWaveTest, TheTowerSwitchesToTheLargeCountForTheLastSeconds) {
    Send(EventID::OnBattleModeStart, BattleMode::BattleMode_Tower);
    Send(EventID::OnWaveInfoChanged, 3, 10);
    Send(EventID::OnWaveCountDown, 3, 8, false);
    Second();
    Second();
    EXPECT_EQ(wave->waveCDText->GetText(), "6");
    EXPECT_TRUE(Shows(wave->waveCDText));
    EXPECT_EQ(wave->waveCD2CG->alpha, 0);
    Second();
    EXPECT_EQ(wave->waveCDText2->GetText(), "5");
    EXPECT_FALSE(Shows(wave->waveCDText));
    EXPECT_EQ(wave->waveCD2CG->alpha, 1);
}

TEST_F(BattleWaveTest, TheBackCountDownShowsTheCompletionThenCountsToTheEnd) {
    Send(EventID::OnBattleModeStart, BattleMode::BattleMode_Conquer);
    // The 12 seconds are split into stages: the completion tip is up after one second and gone
    // after about three, when the return count reads 7.
    Send(EventID::OnBackCountDown, 12, BattleModeSystem::Instance().curBattleMode->levelData);
    EXPECT_TRUE(wave->isCdShow);
    EXPECT_EQ(wave->hellEndText->GetText(), "Conquest complete");
    Second();
    EXPECT_TRUE(Shows(wave->completeTip));
    Loop::Advance(2.001f);
    EXPECT_FALSE(Shows(wave->completeTip));
    EXPECT_TRUE(Shows(wave->returnCG));
    EXPECT_EQ(wave->returnTime->GetText(), "7");
    // Six ticks take the return count from 7 to 1, and the seventh closes it. That is about ten
    // seconds after the event, so the shown number isn't simply 12 less the time elapsed.
    for (int step = 0; step < 6; ++step)
        Second();
    EXPECT_EQ(wave->returnTime->GetText(), "1");
    EXPECT_TRUE(wave->isCdShow);
    Second();
    EXPECT_FALSE(Shows(wave->returnCG));
    EXPECT_FALSE(wave->isCdShow);
    EXPECT_TRUE(Shows(wave->backCG));
}

// The chapter's last level names the chapter's boss at its first win, in every mode but the lord one.
TEST_F(BattleWaveTest, TheChaptersLastLevelNamesItsBossUntilItIsPassed) {
    const Ptr<LevelData> played = BattleModeSystem::Instance().curBattleMode->levelData;
    ASSERT_TRUE(played);
    // Chapter and index are changed on a copy, which leaves the level of the running battle as it
    // was.
    const Ptr<LevelData> last = New<LevelData>(*played);
    last->chapter = 1;
    last->index = 13;
    struct Case {
        BattleMode mode;
        bool isPassed;
        const char* hellEnd;
        const char* finish;
    };
    // The passed case must stay last: passing the level is recorded in the level system and would
    // turn any first-win case after it into a repeat.
    const Case cases[] = {
        {BattleMode::BattleMode_Main, false, "The chapter's boss is beaten", "Food King has fallen"},
        {BattleMode::BattleMode_Tower, false, "The chapter's boss is beaten", "Food King has fallen"},
        {BattleMode::BattleMode_Lord, false, "The lord has fallen", ""},
        {BattleMode::BattleMode_Main, true, "Level complete", "Every node is cleared"},
    };
    for (const Case& given : cases) {
        SCOPED_TRACE(testing::Message() << EnumName(given.mode) << (given.isPassed ? " passed" : " first win"));
        if (given.isPassed) LevelSystem::Instance().PassLevel(BattleMode::BattleMode_Main, last->ID, last->chapter);
        // Both texts are reset for each case, so a line left by the case before can't satisfy the
        // checks.
        wave->hellEndText->SetText("");
        wave->finishText->SetText("");
        Send(EventID::OnBattleModeStart, given.mode);
        Send(EventID::OnBackCountDown, 12, last);
        EXPECT_EQ(wave->hellEndText->GetText(), given.hellEnd);
        EXPECT_EQ(wave->finishText->GetText(), given.finish);
    }
}

TEST_F(BattleWaveTest, ThePvpBannerAndTheBackButtonFollowTheLiveScores) {
    Send(EventID::OnBattleModeStart, BattleMode::BattleMode_PVP);
    // Equal once truncated, but the opponent is ahead.
    BattleValueCtrl::Instance().pvpPlayerScore = 10.2f;
    // Both scores cut down to 10, so a comparison of whole numbers would call this a tie and show
    // the victory banner.
    BattleValueCtrl::Instance().pvpAIScore = 10.7f;
    const Ref<Battle_PvpEnergyBall> balls = BattlePanelView::panelView->Widgets().notices->energyBall;
    // The balls are opened and checked before the count-down, so that hiding them is a real
    // change.
    balls->Init(1, 1);
    ASSERT_TRUE(Shows(balls));
    Send(EventID::OnBackCountDown, 12, BattleModeSystem::Instance().curBattleMode->levelData);
    Loop::Advance(2.001f);
    EXPECT_TRUE(Shows(wave->pvpDef));
    EXPECT_FALSE(Shows(wave->pvpVic));
    EXPECT_FALSE(Shows(balls)) << "the result banner takes the energy balls' place";

    // About five seconds after the event the back button appears. Tapping it ends the game with
    // the result the scores give, here a defeat, so the banner and the flow must agree.
    Loop::Advance(3.001f);
    ASSERT_TRUE(Shows(wave->backBtn));
    Testing::Tap("backBtn");
    world.WaitForPhase("OnGameEnd Defeat");
}

// A tie counts for the player, in the banner and in the result sent on leaving, just as the strip
// keeps the player's card first on equal scores.
TEST_F(BattleWaveTest, EqualPvpScoresAreAWin) {
    Send(EventID::OnBattleModeStart, BattleMode::BattleMode_PVP);
    BattleValueCtrl::Instance().pvpPlayerScore = 10;
    BattleValueCtrl::Instance().pvpAIScore = 10;
    Send(EventID::OnBackCountDown, 12, BattleModeSystem::Instance().curBattleMode->levelData);
    Loop::Advance(2.001f);
    EXPECT_TRUE(Shows(wave->pvpVic));
    Loop::Advance(3.001f);
    Testing::Tap("backBtn");
    world.WaitForPhase("OnGameEnd Win");
}

TEST_F(BattleWaveTest, TheLordTimeLimitCountsDownInMinutesAndSeconds) {
    // The limit has to be in the level before the mode starts, since the text is expected right
    // after the start event: 90 s reads 01:30.
    BattleModeSystem::Instance().curBattleMode->levelData->dominateTime = 90;
    Send(EventID::OnBattleModeStart, BattleMode::BattleMode_Lord);
    EXPECT_EQ(wave->dominateText->GetText(), "01:30");
    EXPECT_TRUE(Shows(wave->dominateIcon));
    Second();
    EXPECT_EQ(wave->dominateText->GetText(), "01:29");
    // With the earlier second this makes about 90.5 s, just past the limit, where the text rests
    // at 00:00 and the icon goes.
    Loop::Advance(89.5f);
    EXPECT_EQ(wave->dominateText->GetText(), "00:00");
    EXPECT_FALSE(Shows(wave->dominateIcon));
}

TEST_F(BattleWaveTest, TheTaskTimerTurnsRedForTheLastTenSeconds) {
    // One run of 15 seconds, not fifteen ticks of one, so the view has to work out the remaining
    // time between ticks.
    const Ptr<TimeTask> timer = TimeTask::Allocate(15.0f, 1)->Start();
    Send(EventID::ShowTaskSeconds, timer);
    Loop::Step();
    // Remaining time is rounded down, so a single step already turns 15 into 14. After 3.5 s more
    // a little under 11.5 is left and reads 00:11; one second later a little under 10.5 reads
    // 00:10, and there the colour changes.
    EXPECT_EQ(wave->taskCDText->GetText(), "00:14");
    EXPECT_EQ(wave->taskCDText->color, wave->taskColor);
    Loop::Advance(3.5f);
    EXPECT_EQ(wave->taskCDText->GetText(), "00:11");
    EXPECT_EQ(wave->taskCDText->color, wave->taskColor);
    Loop::Advance(1);
    EXPECT_EQ(wave->taskCDText->GetText(), "00:10");
    EXPECT_EQ(wave->taskCDText->color, wave->taskWarnColor);
}

TEST_F(BattleWaveTest, TowerBuffsAreListedAndTheirIconsGoWithThem) {
    // Each call makes a new buff with its own data, so two buffs can share an ID and still be
    // different objects. The removal checks below rest on that difference.
    const auto make = [](int id) {
        const auto data = New<BuffData>();
        data->ID = id;
        data->icon = "flash";
        return New<Buff>(data);
    };
    const Ptr<Buff> first = make(1);
    const Ptr<Buff> second = make(2);
    wave->OnBuffListChangeTower(first, BuffChangeType::Add, nullptr);
    wave->OnBuffListChangeTower(second, BuffChangeType::Add, nullptr);
    const Ref<BuffItem> icon = BuffItem::Allocate("BuffItem");
    icon->Init(second, wave->Owner().Parent(), nullptr, true);

    // The layer count is changed on the buff before the event is sent, and the icon then shows the
    // buff's current value.
    second->curLayers = 3;
    wave->OnBuffListChangeTower(second, BuffChangeType::AddLayer, nullptr);
    EXPECT_EQ(icon->layers->GetText(), "3");
    // This buff is a different object with ID 2. It takes the second buff off the list, which
    // matches by ID, but leaves the icon, which is bound to the object itself.
    wave->OnBuffListChangeTower(make(2), BuffChangeType::Remove, nullptr);
    EXPECT_THAT(wave->buffs, testing::ElementsAre(first)) << "removed by the row it was made from";
    EXPECT_TRUE(icon->isShow) << "only the icons of that very buff go";
    // The buff has already left the list, yet its removal must still reach the icon.
    wave->OnBuffListChangeTower(second, BuffChangeType::Remove, nullptr);
    EXPECT_FALSE(icon->isShow);
}

// The second round ends the battle with a win, leaves and begins again, then repeats the check. It
// catches a restart handler that works for the first battle but is not connected for the next.
TEST_F(BattleWaveTest, EveryBattleRestartStopsTheCountDown) {
    for (int battle = 0; battle < 2; ++battle) {
        SCOPED_TRACE(battle);
        if (battle == 1) {
            BattleFlow::Instance().GameEnd(BattleResult::Win);
            world.WaitForPhase("OnGameEnd Win");
            world.Leave();
            world.Begin();
            Loop::Step();
        }
        Send(EventID::OnBattleModeStart, BattleMode::BattleMode_Conquer);
        Send(EventID::OnWaveCountDown, 1, 5, false);
        ASSERT_TRUE(Shows(wave->waveCG));
        BattleFlow::Instance().RestartBattle();
        world.WaitForPhase("OnRestartDone");
        EXPECT_FALSE(Shows(wave->waveCG));
        // The view is hidden by now, but a timer left running could still change its text.
        // Comparing the text with itself two seconds later shows that the timer has stopped as
        // well.
        const std::string count = wave->waveCDText->GetText();
        Loop::Advance(2);
        EXPECT_EQ(wave->waveCDText->GetText(), count) << "the count-down stopped";
    }
}

TEST_F(BattleWaveTest, TheThemeOfTheBattleFadesInStaysASecondAndFadesOut) {
    const Ptr<BattleFun> fun = New<BattleFun>();
    fun->data = New<BattleFunData>();
    fun->data->name = "uit26";
    Send(EventID::ShowBattleFun, fun);
    EXPECT_EQ(wave->funText->GetText(), ToLocalizationText("uit26"));
    // The checks fall at 0.5, 1.1, 1.9 and 3.2 s: halfway through the fade-in, at full alpha,
    // still held there, and after the fade-out.
    Loop::Advance(0.5f);
    EXPECT_GT(wave->funCG->alpha, 0.2f);
    EXPECT_LT(wave->funCG->alpha, 0.8f);
    Loop::Advance(0.6f);
    Testing::UiStage::Screenshot("battle_wave_theme");
    EXPECT_FLOAT_EQ(wave->funCG->alpha, 1);
    Loop::Advance(0.8f);
    EXPECT_FLOAT_EQ(wave->funCG->alpha, 1) << "it stays a second";
    Loop::Advance(1.3f);
    EXPECT_FLOAT_EQ(wave->funCG->alpha, 0);
}

// Only the tutorial level together with node 2 marks a monster; the other two cases change one of
// these conditions each.
TEST(BattleWaveMonsterSelect, TheTutorialsCountDownToItsSecondNodeMarksTheFirstMonsterLater) {
    Testing::BattleWorld world;
    world.SetNodes(Testing::BattleWorld::kThreeZombies);
    world.Begin();
    Testing::BattleWorld::TurnRoleAway();
    Testing::BattleWorld::WaitForMonsters(3);
    const Ref<MonsterSelect> marker = BattlePanelView::panelView->Widgets().feedback->monsterSelect;
    BattleModeBase& mode = *BattleModeSystem::Instance().curBattleMode;
    const Ptr<LevelData> tutorial = mode.levelData;
    ASSERT_EQ(tutorial->ID, Testing::BattleWorld::kLevel);
    // The copy differs from the tutorial in its ID alone, so a missing marker can be put down to
    // the ID.
    const Ptr<LevelData> another = New<LevelData>(*tutorial);
    another->ID = tutorial->ID + 1;
    struct Case {
        Ptr<LevelData> level;
        int node;
        bool isMarked;
    };
    for (const Case& given : {Case{tutorial, 2, true}, Case{tutorial, 3, false}, Case{another, 2, false}}) {
        SCOPED_TRACE(testing::Message() << "level " << given.level->ID << ", node " << given.node);
        // The level is swapped before the events go out, so that they are handled with the level
        // of this case.
        mode.levelData = given.level;
        EventCenter::SendEvent(EventType::Battle, EventID::OnBattleModeStart, BattleMode::BattleMode_Main);
        EventCenter::SendEvent(EventType::Battle, EventID::OnWaveCountDown, given.node, 5, false);
        // For a count-down of 5 the marker appears between 4.2 and 4.4 s. The check on each side
        // pins the delay and shows that it doesn't come at once.
        Loop::Advance(4.2f);
        EXPECT_FALSE(marker->Owner().IsActive());
        Loop::Advance(0.2f);
        EXPECT_EQ(marker->Owner().IsActive(), given.isMarked);
        if (given.isMarked)
            EXPECT_EQ(marker->monster.Get(), BattleMonsterCtrl::Instance().curNodeMonsters.front().Get());
        // Hidden again for the next case, which begins by expecting an inactive marker.
        marker->Owner().SetActive(false);
    }
    // Puts the battle's own level back before the world is taken down.
    mode.levelData = tutorial;
}

/// The first level played as a conquer battle, whose theme comes from the packed rows.
TEST(BattleThemeBanner, AConquerBattleAnnouncesItsDrawnThemeByTheRowsName) {
    Testing::BattleWorld world;
    const Ptr<LevelData> level = DataSystem::GetConfigTable<LevelData>()->Where(
        [](const LevelData& row) { return row.ID == Testing::BattleWorld::kLevel; });
    ASSERT_TRUE(level);
    // The mode is written to the level before the battle begins, because the theme is chosen and
    // announced during the start; no event is sent by hand here.
    level->mode = BattleMode::BattleMode_Conquer;
    world.SetNodes(Testing::BattleWorld::kQuietNode);
    world.Begin();
    const Ptr<BattleFun> theme = BattleFunCtrl::Instance().battleFun;
    ASSERT_TRUE(theme && theme->data);
    const auto rows = DataSystem::GetConfigTable<BattleFunData>()->Rows();
    // The test doesn't count on a particular theme: whichever one the battle holds must match a
    // single row in both ID and name.
    EXPECT_TRUE(std::ranges::any_of(rows, [&](const Ptr<BattleFunData>& row) {
        return row->ID == theme->data->ID && row->name == theme->data->name;
    }));

    const Ref<BattleWave> wave = BattleWave::staticWave;
    ASSERT_TRUE(wave);
    // Just past the one-second fade-in, while the banner is held at full alpha.
    Loop::Advance(1.1f);
    EXPECT_EQ(wave->funText->GetText(), ToLocalizationText(theme->data->name));
    EXPECT_NE(wave->funText->GetText(), theme->data->name) << "the name has a text";
    EXPECT_FLOAT_EQ(wave->funCG->alpha, 1);
    Testing::UiStage::Screenshot("battle_theme_conquer");
}

}  // namespace
}  // namespace Game::UI
