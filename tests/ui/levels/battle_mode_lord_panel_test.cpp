/*
 * Opens the lord battle panel in a started game and checks its two tabs, the lord challenge and
 * the daily boss. A boolean parameter decides whether the game runs with its built-in server, and
 * thus whether the challenge is open or closed. Tests act as a player would, by tapping named
 * objects and reading visible texts, but set activity status, saved rows and unlocks directly
 * where a state would be slow to reach. Screen changes need loop time, so waits and advances stand
 * between an action and its check.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <regex>
#include <string>

#include "engine/core/loop.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/enums/screen_names.h"
#include "game/data/player/player_cache_data.h"
#include "game/modes/battle_mode_lord.h"
#include "game/progression/unlock_function_system.h"
#include "game/services/activity_manager.h"
#include "game/startup/game_entry.h"
#include "game/support/started_game.h"
#include "support/player.h"
#include "support/ui_stage.h"

namespace Game::UI {
namespace {

using Testing::IsVisible;
using Testing::Tap;
using Testing::TextsOf;
using Testing::WaitFor;

// Gives the first text found, or an empty string if there is none, so a missing object fails a
// comparison instead of breaking the test.
std::string TextOf(std::string_view name) {
    const std::vector<std::string> texts = TextsOf(name);
    return texts.empty() ? std::string() : texts.front();
}

// The text is taken before the loop runs on for 1.5 seconds, so whatever that time does to the
// toast cannot change the answer. The pause also separates it from the next toast a test reads.
std::string Toast() {
    WaitFor("SystemNotifyTop/msgText", 2);
    const std::string text = TextOf("SystemNotifyTop/msgText");
    Engine::Loop::Advance(1.5f);
    return text;
}

/// A returning player on the home screen, online through the game's own server or offline.
class LordPanel : public testing::TestWithParam<bool> {
protected:
    LordPanel() {
        game_.SkipTutorial();
        // The server has to be chosen before the game starts; without it the same fixture plays
        // offline.
        if (GetParam()) game_.UseBuiltInServer();
        game_.Start();
        GameEntry::StartGame();
        WaitFor("levelText");
        // The open lord challenge is announced at the start.
        Testing::TapIfShown("PopOpenActivity/closeBtn", 3);
    }

    // Opens on the challenge tab unless other arguments are given, and allows a second for the
    // panel to settle.
    static void Open(Args args = {UISubPage::BattleLevelChose_LordChallenge}) {
        UIMgr::OpenUI(UIName::BattleModeLord, true, std::move(args));
        WaitFor("BattleModeLord");
        Engine::Loop::Advance(1);
    }

    Testing::StartedGame game_;
};

using OnlineLordPanel = LordPanel;
using OfflineLordPanel = LordPanel;

TEST_P(OnlineLordPanel, TheOpenChallengeShowsEachLordLevelAndTheDailyBossItsFullHealth) {
    Open();
    ASSERT_TRUE(IsVisible("haveActivice"));
    EXPECT_FALSE(IsVisible("noneActivice"));
    // Hours need at least two digits and have no upper limit, while minutes and seconds stay below
    // 60: "25:01:01" matches, "1:05:09" does not.
    EXPECT_TRUE(std::regex_match(TextOf("leftText"), std::regex("[0-9]{2,}:[0-5][0-9]:[0-5][0-9]")))
        << TextOf("leftText");
    // Two lord levels in the content, three widgets: the last is hidden.
    const std::vector<std::string> texts = TextsOf("haveActivice");
    EXPECT_THAT(texts, testing::Contains("Fell the Food King, guardian of the first chapter"));
    EXPECT_THAT(texts, testing::Contains("Fell the Mount, guardian of the second chapter"));
    // One line for each of the two levels shown; a third would come from the widget that has to
    // stay hidden.
    EXPECT_EQ(std::ranges::count(texts, std::string("Fell it within 90 s")), 2);
    Testing::UiStage::Screenshot("lord-challenge");

    // The time left follows the activity on the next frame, in whole hours beyond a day.
    Engine::Loop::Advance(0.5f);
    // 90061 seconds are 25 * 3600 + 60 + 1, so the label must read 25:01:01 and not start again
    // after 24 hours.
    ActivityManager::Instance()
        .GetActivity<GameActivity_LordChallenge>(ActivityType::LordChallenge)
        ->SetStatus(ActivityStatus::Open, 90061);
    Engine::Loop::Step();
    EXPECT_EQ(TextOf("leftText"), "25:01:01");

    Tap("leftBtn2");
    Engine::Loop::Advance(0.5f);
    EXPECT_FALSE(IsVisible("lordObj"));
    EXPECT_EQ(TextOf("bloodText"), "100%");
    Testing::UiStage::Screenshot("lord-daily-boss");
}

TEST_P(OnlineLordPanel, ABossWhoseShareIsNoNumberCountsAsFelled) {
    Open({UISubPage::BattleModeLord_EveryDayBoss});
    // Written once the server's clock has begun the day, which resets the row.
    Engine::Loop::Advance(2);
    Ptr<PlayerCacheData> row = BattleMode_DailyBoss::DayRow();
    if (!row) {
        // The day may have no row yet. A new one gets its type and is inserted first, so that the
        // update below works on a stored row in both cases.
        row = New<PlayerCacheData>();
        row->type = PlayerCacheType::DailyBoss;
        PlayerCacheData::Insert(row);
    }
    row->value1 = "150101";
    row->value2 = "True";
    // The share of health is the value under test: text that is not a number has to count as 0%.
    row->value3 = "garbled";
    PlayerCacheData::Update(row);

    // A felled boss cannot be fought again, so the start is refused and the panel stays open.
    Tap("starBtn");
    EXPECT_EQ(Toast(), "This battle cannot be restarted");
    EXPECT_TRUE(IsVisible("BattleModeLord"));
    // Going to the other tab and back makes the boss tab show the row that was just written.
    Tap("leftBtn1");
    Tap("leftBtn2");
    EXPECT_EQ(TextOf("bloodText"), "0%");
}

TEST_P(OnlineLordPanel, ALaterActivityListAnnouncesTheOpenChallengeOnlyOnceThePlayerCanEnterIt) {
    UnlockFunctionSystem& unlocks = UnlockFunctionSystem::Instance();
    // With the function locked and the activity open, the lock is the only one of these two
    // conditions that can hold back the announcement.
    ASSERT_FALSE(unlocks.IsUnlockFunction(FunctionName::LordChallenge));
    const Ptr<ActivityBase> challenge = ActivityManager::Instance().GetActivity(ActivityType::LordChallenge);
    ASSERT_TRUE(challenge);
    ASSERT_EQ(challenge->status, ActivityStatus::Open);

    // Raises the event of a received activity list by hand, so no request to the server is needed.
    ActivityManager::Instance().onActivityRequest.Raise(true);
    Engine::Loop::Advance(0.5f);
    EXPECT_FALSE(IsVisible("PopOpenActivity")) << "the challenge is still locked";

    unlocks.TryUnlockFunction(UnlockType::PassLevel, "110107");
    ASSERT_TRUE(unlocks.IsUnlockFunction(FunctionName::LordChallenge));
    // The same event as before; the unlock in between is what makes the difference.
    ActivityManager::Instance().onActivityRequest.Raise(true);
    WaitFor("PopOpenActivity", 2);
}

TEST_P(OfflineLordPanel, OfflineTheChallengeIsClosedAndTheBossTabRefuses) {
    Open();
    EXPECT_EQ(Toast(), "The server could not be reached. Please try again.");
    EXPECT_TRUE(IsVisible("noneActivice"));
    EXPECT_FALSE(IsVisible("haveActivice"));
    EXPECT_EQ(TextOf("leftText2"), "Offline");

    Tap("leftBtn2");
    EXPECT_EQ(Toast(), "The next chapter is coming soon.");
    // The refused tap leaves the lord challenge tab in place.
    EXPECT_TRUE(IsVisible("lordObj"));
}

// Both suite names are aliases of one fixture. Being separate suites, each gets its own parameter,
// so online tests never run without the server, nor offline ones with it.
INSTANTIATE_TEST_SUITE_P(Server, OnlineLordPanel, testing::Values(true));
INSTANTIATE_TEST_SUITE_P(NoServer, OfflineLordPanel, testing::Values(false));

}  // namespace
}  // namespace Game::UI
