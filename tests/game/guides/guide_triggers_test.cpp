/*
 * Builds guide triggers by hand, raises the events they listen to and reads their IsTrigger flag.
 * Make ties a trigger to a guide of its own and parses its arguments, and Open stands in for a
 * screen that starts to open. Apart from the last test no guide is loaded, so a condition that
 * asks whether a guide is done hears yes, and the last test loads one to get the opposite answer.
 * Triggers listen to shared events until they are disposed, which is why the tests that make
 * several in turn dispose of each one.
 */
#include <functional>

#include <gmock/gmock.h>

#include "framework/ui/guide/guide.h"
#include "framework/ui/guide/guide_mgr.h"
#include "framework/ui/panels/panel.h"
#include "framework/ui/panels/ui_manager.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/common_data.h"
#include "game/data/data_system.h"
#include "game/data/enums/screen_names.h"
#include "game/data/event_id.h"
#include "game/data/player/player_cache_data.h"
#include "game/guides/guide_triggers.h"
#include "game/support/player_world.h"
#include "support/test_assets.h"

namespace Game {
namespace {

/// Triggers of guides that nothing loaded: `IsGuideDone` answers true for every id.
class GuideTriggersTest : public Testing::PlayerWorld {
protected:
    GuideTriggersTest() { Start(); }

    // OwnerGuide is set before Init, so a trigger can already reach its guide while it reads its
    // arguments. The preID goes into the guide's data and not into the trigger; 0 is passed where
    // a test needs no earlier guide.
    template <class Trigger>
    Ptr<Trigger> Make(int preID, const std::string& args) {
        GuideData data;
        data.ID = 77;
        data.preID = preID;
        guides.push_back(New<Guide>(std::move(data)));
        const Ptr<Trigger> trigger = New<Trigger>();
        trigger->OwnerGuide = guides.back();
        trigger->Init(args);
        return trigger;
    }

    /// The screen of that name starts to open.
    static void Open(const char* screen, const Args& args) {
        // The panel gets nothing but a name, and the callback is raised directly, so no screen has
        // to exist for a trigger to react to it.
        const Ptr<Panel> panel = New<Panel>();
        panel->panelInfo.name = screen;
        UIManager::Instance().OnPanelOpenStartCallBack.Raise(*panel, args);
    }

    // Keeps each guide from Make alive until the test ends, so OwnerGuide stays usable for as long
    // as its trigger is.
    std::vector<Ptr<Guide>> guides;
};

TEST_F(GuideTriggersTest, GuideEndsAndLevelsSetTheFlagWithoutAskingTheEngine) {
    // The guide waited for comes from preID, so the end of 200 is ignored and the end of 201
    // counts.
    const auto afterGuide = Make<GuideTrigger_CompleteGuide>(201, "Pet");
    GuideMgr::onGuidStop.Raise(200);
    EXPECT_FALSE(afterGuide->IsTrigger);
    GuideMgr::onGuidStop.Raise(201);
    EXPECT_TRUE(afterGuide->IsTrigger) << "the ending guide still counts as unfinished, and is not asked about";

    // With no preID and an argument that plays no part, the end of guide 402 is enough to set this
    // flag.
    const auto upgrade = Make<GuideTrigger_PanelOpend>(0, "ignored");
    GuideMgr::onGuidStop.Raise(402);
    EXPECT_TRUE(upgrade->IsTrigger);

    // The level must match exactly: 110100 is one below the wanted 110101 and leaves the flag
    // down.
    const auto level = Make<GuideTrigger_EnterLevel>(0, "110101");
    EventCenter::SendEvent(EventType::Battle, EventID::EnterLevel, 110100);
    EXPECT_FALSE(level->IsTrigger);
    EventCenter::SendEvent(EventType::Battle, EventID::EnterLevel, 110101);
    EXPECT_TRUE(level->IsTrigger);

    // Once disposed, a trigger hears nothing.
    const auto disposed = Make<GuideTrigger_EnterLevel>(0, "5");
    disposed->Dispose();
    EventCenter::SendEvent(EventType::Battle, EventID::EnterLevel, 5);
    EXPECT_FALSE(disposed->IsTrigger);
}

TEST_F(GuideTriggersTest, ArgumentsAreReadPartByPart) {
    const auto clearance = Make<GuideTrigger_FirstClearance>(0, "LevelChose|110101");
    EXPECT_EQ(clearance->uiName, UIName::LevelChose);
    EXPECT_EQ(clearance->levelId, 110101);
    // The bars split the text into screen, level and count. The count of 0 is read from the third
    // part here.
    const auto rename = Make<CustomGuide_ReName>(0, "Main|110100|0");
    EXPECT_EQ(rename->uiName, UIName::Main);
    EXPECT_EQ(rename->levelId, 110100);
    EXPECT_EQ(rename->count, 0);
    const auto starBox = Make<GuideTrigger_GetStarBox>(0, "LevelChose|BattleMode_Main");
    EXPECT_EQ(starBox->mode, "BattleMode_Main");
    // The three types differ, so they are gathered under their common base to be disposed in one
    // loop.
    for (const Ptr<GuideTrigger>& trigger : std::vector<Ptr<GuideTrigger>>{clearance, rename, starBox}) {
        trigger->Dispose();
    }
}

// Each case makes its trigger, opens one screen with its arguments on the player's state of the case, and says
// whether the flag rose.
TEST_F(GuideTriggersTest, AScreenOpeningSetsTheFlagOnlyWhenItsConditionHolds) {
    // A box costs 30 stars here. With 75 stars, one box taken leaves 75 - 30 = 45, enough for
    // another, while two leave 75 - 60 = 15, which is too few.
    DataSystem::GetConfigTable<CommonData>()->First()->mainStarLimit = 30;
    player.SetStarCount(75);
    struct Case {
        const char* name;
        // Holds a way to make the trigger and not the trigger itself, so each one starts listening
        // only once its own case runs, with that case's player state already set.
        std::function<Ptr<GuideTrigger>()> make;
        const char* screen;
        Args args;
        int boxes = 0;
        RoleRank rank = RoleRank::Soldier;
        bool fires = false;
    };
    const auto starBox = [this] { return Make<GuideTrigger_GetStarBox>(0, "LevelChose|BattleMode_Main"); };
    const auto enterMode = [this] { return Make<GuideTrigger_PanelOpenEnterMode>(0, "ModeChose|BattleMode_Conquer"); };
    const auto nextArea = [this] { return Make<GuideTrigger_GoToNextArea>(0, "Main"); };
    const auto petScreen = [this] { return Make<GuideTrigger_PanelOpen>(0, "Pet"); };
    const auto mainScreen = [this] { return Make<GuideTrigger_PanelOpen>(0, "Main"); };
    // The star box of another mode has all 75 stars unspent, so only the mode can keep its flag
    // down. In the last case the unknown name is read as Main, so a misspelt screen name in this
    // table would act as the main screen and not as an error.
    const Case cases[] = {
        {"star box without open arguments", starBox, "LevelChose", {}, 0, RoleRank::Soldier, false},
        {"75 stars, one box taken: 45 left", starBox, "LevelChose", {"BattleMode_Main"}, 1, RoleRank::Soldier, true},
        {"75 stars, two boxes taken: 15 left", starBox, "LevelChose", {"BattleMode_Main"}, 2, RoleRank::Soldier, false},
        {"star box of another mode", starBox, "LevelChose", {"BattleMode_Tower"}, 0, RoleRank::Soldier, false},
        {"mode screen without open arguments", enterMode, "ModeChose", {}, 0, RoleRank::Soldier, false},
        {"mode screen on its mode", enterMode, "ModeChose", {"BattleMode_Conquer"}, 0, RoleRank::Soldier, true},
        {"next area below the rank of Hero", nextArea, "Main", {}, 0, RoleRank::Soldier, false},
        {"next area at the rank of Hero", nextArea, "Main", {}, 0, RoleRank::Hero, true},
        {"another screen", petScreen, "Player", {}, 0, RoleRank::Soldier, false},
        {"its screen", petScreen, "Pet", {}, 0, RoleRank::Soldier, true},
        {"a screen that is no screen name counts as Main", mainScreen, "NoSuchScreen", {}, 0, RoleRank::Soldier, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player.SetGetStarBoxCount(c.boxes);
        player.SetRank(c.rank);
        // Made after the boxes and the rank are set and before the screen opens, since the opening
        // is raised just once.
        const Ptr<GuideTrigger> trigger = c.make();
        Open(c.screen, c.args);
        EXPECT_EQ(trigger->IsTrigger, c.fires);
        // Without this the trigger would go on hearing the screens that later cases open.
        trigger->Dispose();
    }
}

TEST_F(GuideTriggersTest, AModeUnlockFiresUntilItsAnimationWasShown) {
    const auto row = New<PlayerCacheData>();
    row->type = PlayerCacheType::BattleModeCache;
    row->key = "BattleMode_Tower";
    row->value1 = "1";
    row->value5 = "1";
    // The same row object is changed again after the insert, so the test relies on the table
    // keeping that object and on the trigger reading it when the screen opens.
    PlayerCacheData::Insert(row);
    const auto trigger = Make<GuideTrigger_PanelOpenUnlockMode>(0, "ModeChose|BattleMode_Tower");
    Open("ModeChose", {});
    EXPECT_FALSE(trigger->IsTrigger) << "the animation was shown";
    // Only value5 changes between the first opening and the last, so it alone decides whether the
    // unlock may still fire.
    row->value5 = "";
    Open("Main", {});
    EXPECT_FALSE(trigger->IsTrigger) << "another screen";
    Open("ModeChose", {});
    EXPECT_TRUE(trigger->IsTrigger);
    trigger->Dispose();
}

TEST_F(GuideTriggersTest, TheMainScreenWaitsForTheUpgradeGuide) {
    Testing::MountAssets({{"guides/GuideList.txt", "402"},
                          {"guides/402.json", R"({"ID": 402, "GuideSteps": [],)"
                                              R"("TriggerPredicate": "GuideTrigger_EnterLevel",)"
                                              R"("TriggerPredicateArgs": "1"})"}});
    GuideMgr::Init(New<AsyncProcess>());
    // This premise has to hold, because a guide that failed to load would count as done and the
    // check below would then cover a different situation.
    ASSERT_FALSE(GuideMgr::IsGuideDone(402));
    // The same kind of trigger rises when 402 ends. Here 402 is loaded and still open, so the
    // opening of Main must not raise it.
    const auto trigger = Make<GuideTrigger_PanelOpend>(0, "");
    Open("Main", {});
    EXPECT_FALSE(trigger->IsTrigger);
    trigger->Dispose();
}

}  // namespace
}  // namespace Game
