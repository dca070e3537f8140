/*
 * Shows the dialog scripts GuidePanelPop and GuidePanelCommon in small templates and checks their
 * texts, the button that comes late, the closing timer and a level start that is refused. Each
 * test hands Play a template and steps; Play mounts them as guide 6, starts it and lets a moment
 * pass, so the first dialog is already open when the checks begin.
 */
#include <gmock/gmock.h>

#include "engine/core/loop.h"
#include "engine/core/reflection.h"
#include "framework/core/tasks/coroutine_manager.h"
#include "framework/ui/guide/guide.h"
#include "framework/ui/guide/guide_mgr.h"
#include "game/battle/level/known_levels.h"
#include "game/data/data_system.h"
#include "game/data/player/player_level_data.h"
#include "game/modes/battle_mode_system.h"
#include "game/progression/level_system.h"
#include "game/support/game_data.h"
#include "game/support/game_ui.h"
#include "support/player.h"
#include "support/test_assets.h"

namespace Game {
namespace {

using namespace Testing;

// Fires in Init, so guide 6 starts without any event from the game.
struct OpenAtOnce final : GuideTrigger {
    void Init(const std::string&) override { IsTrigger = true; }
    void Dispose() override {}
};
TORVEX_TYPE(OpenAtOnce, GuideTrigger);

class GuidePanelsTest : public testing::Test {
protected:
    GuidePanelsTest() {
        data.Start<CoroutineManager>();
        // The steps' Describe holds a key of this table, not the text itself; hence the "Watch
        // this" that the tests expect.
        ui.emplace(R"({"film_hint": {"English": "Watch this"}})");
    }

    // The template is mounted as FilmDialog.xml whichever script it names, so the steps always ask
    // for the panel FilmDialog.
    static void Play(const std::string& template_, const std::string& steps) {
        MountAssets({{"guides/GuideList.txt", "6"},
                     {"6.json", R"({"ID": 6, "TriggerPredicate": "OpenAtOnce", "GuideSteps": [)" + steps + "]}"},
                     {"FilmDialog.xml", template_}});
        GuideMgr::Init(New<AsyncProcess>());
        GuideMgr::StartUp();
        Loop::Advance(0.1f);
    }

    GameData data;
    // Made in the constructor's body, after the coroutine manager has been started. Declared after
    // data, it is destroyed before it.
    std::optional<GameUi> ui;
};

TEST_F(GuidePanelsTest, AFilmDialogWithoutClipsShowsItsTextsAndClosesByItsButtonOnce) {
    // The step "again" has no list of its own and keeps the empty one; the player has nothing to play.
    Play(R"(<Dialog script="GuidePanelPop" titleId="titleText" duration="30">
              <Text id="describeText"/> <RawImage id="video" script="VideoPlayer" size="320 180"/>
              <Button id="leftBtn" literal="‹"/> <Button id="rightBtn" literal="›"/> <Button id="sureBtn" literal="OK"/>
            </Dialog>)",
         R"({"GuideStepType": "PopWin", "StepName": "101210", "PanelName": "FilmDialog", "Describe": "film_hint"},
            {"GuideStepType": "PopWin", "StepName": "again", "PanelName": "FilmDialog", "Describe": "film_hint"})");

    EXPECT_THAT(TextsOf("describeText"), testing::ElementsAre("Watch this"));
    // The template has both arrows, but with no clips there is nothing to page through, so the
    // panel hides them.
    EXPECT_FALSE(IsVisible("leftBtn") || IsVisible("rightBtn"));
    EXPECT_FALSE(IsVisible("sureBtn")) << "the button waits a second";
    Loop::Advance(1.1f);
    Tap("sureBtn");
    // One tap ends one step: the second showing of the same dialog is open now and needs an end of
    // its own.
    EXPECT_EQ(GuideMgr::runningGuideStep, "again");

    // The first showing's closing timer stopped with it, and does not close the second.
    Loop::Advance(28.5f);
    EXPECT_TRUE(IsVisible("describeText"));
    // At least 28.5 + 3 = 31.5 seconds have now passed since the second showing began, more than
    // its duration of 30, so it closes without a tap and ends the guide.
    Loop::Advance(3);
    EXPECT_FALSE(IsVisible("describeText"));
    EXPECT_TRUE(GuideMgr::IsGuideDone(6));
}

TEST_F(GuidePanelsTest, ARefusedStartOfTheNextLevelLiftsTheBlackMaskAgain) {
    // The second level is open and not passed, but the tables have no such level: the start is refused.
    data.Start<LevelSystem, BattleModeSystem>();
    const Ptr<PlayerLevelData> next = New<PlayerLevelData>();
    next->levelId = KnownLevel::kTutorial + 1;
    DataSystem::GetPlayerTable<PlayerLevelData>()->Insert(next);
    Play(R"(<Dialog script="GuidePanelCommon" titleId="titleText" duration="30">
              <Text id="describeText"/> <Button id="sureBtn" literal="OK"/> <Image id="maskImage" anchor="fill"/>
            </Dialog>)",
         R"({"GuideStepType": "PopWin", "StepName": "201010", "PanelName": "FilmDialog", "Describe": "film_hint"})");

    EXPECT_THAT(TextsOf("describeText"), testing::ElementsAre("Watch this"));
    Loop::Advance(1.1f);
    Tap("sureBtn");
    Loop::Advance(1);
    EXPECT_TRUE(GuideMgr::IsGuideDone(6));
    // No battle follows a refused start, so a mask that stayed would leave the player before a
    // black screen.
    EXPECT_FALSE(IsVisible("UIBlackMask"));
}

}  // namespace
}  // namespace Game
