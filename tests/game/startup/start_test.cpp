/*
 * Boots the whole game and checks what a start leaves on disk, shows on the screen and logs. The
 * tests put files and preferences in place first, because the start reads them, then call Start
 * when the game has to come up, or Boot when they step the loop themselves or expect a failure.
 * Files that the start copies are compared with those of the package. The tests of data on trial
 * span two starts, the second reduced to its version check in AtTheNextStart.
 */
#include <gmock/gmock.h>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/canvas/image.h"
#include "engine/core/loop.h"
#include "engine/host/screen.h"
#include "engine/io/json.h"
#include "engine/io/paths.h"
#include "engine/io/preferences.h"
#include "engine/io/sql.h"
#include "engine/scene/scene.h"
#include "framework/core/config/game_config.h"
#include "framework/core/game_log_capture.h"
#include "framework/core/log/game_log.h"
#include "framework/ui/localization/localization_mgr.h"
#include "framework/ui/overlays/ui_loading.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/player_tag_system.h"
#include "game/items/currency_info.h"
#include "game/progression/player_system.h"
#include "game/startup/game_entry.h"
#include "game/startup/game_version_system.h"
#include "game/startup/gm.h"
#include "game/startup/version_file.h"
#include "game/support/started_game.h"
#include "support/expected_errors.h"
#include "support/player.h"

namespace Game {
namespace {

using testing::HasSubstr;

class StartTest : public testing::Test {
protected:
    static Files::Path Local(std::string_view file) { return Paths::DataDir() / file; }
    static std::string Packaged(std::string_view file) { return Files::Read(Paths::PackageDir() / file); }

    std::string Milestones() {
        std::string ids;
        // Cuts the JSON out of each recorded call, from the first opening brace to the first
        // closing one, both included. This works only while the object is flat. An object
        // {"loading_id":"d1"} adds "d1 " to the result, so the order of the calls can be compared
        // as one string.
        for (const std::string& call : game.device->TakeCalls("OnEvent(loading")) {
            ids +=
                Json::Parse(call.substr(call.find('{'), call.find('}') - call.find('{') + 1))["loading_id"].ToText() +
                " ";
        }
        return ids;
    }

    // Boots a game that is expected to fail, waits for its message, quits through the button and
    // returns the first message text. It throws when no message is there. A test may also call it
    // just to get through the failed start.
    std::string ShownFailure() {
        const Testing::ExpectedErrors errors;
        game.Boot();
        Testing::WaitFor("messageText");
        Testing::Tap("quitBtn");
        EXPECT_TRUE(Loop::IsQuitRequested());
        EXPECT_FALSE(game.IsStarted());
        return Testing::TextsOf("messageText").at(0);
    }

    /// The data version 5 was fetched by an earlier start, which never ended.
    static void PutDataOnTrial() {
        // Keeps the packaged version and changes only the data version. With another version the
        // start would take itself for an install over an old one, and put the packaged data
        // version in place of the 5.
        VersionFile::WriteLocal({.version = VersionFile::ReadPackaged().version, .dataVersion = "5"});
        Preferences::SetString("dataVersionOnTrial", "5");
        Preferences::SetInt("unendedTrialStarts", 1);
        // AtTheNextStart reloads the preferences, so these have to be stored and not just set.
        Preferences::Save();
    }

    /// The data version that the next start opens, and what it logs about the data on trial.
    static std::pair<std::string, std::string> AtTheNextStart() {
        // A new process would know only the stored preferences, so what the last start kept in
        // memory must not count here.
        Preferences::Reload();
        // The capture has to be in place before the check that writes the lines.
        const Testing::GameLogCapture log;
        GameVersionSystem::Instance().ForgoUnprovenData();
        return {VersionFile::ReadLocal()->dataVersion, Join(log.lines, "\n")};
    }

    Testing::StartedGame game;
};

TEST_F(StartTest, AFirstRunPassesEveryMilestoneSilentlyBehindABarThatNeverGoesBack) {
    std::string log;
    const Log::Sink previous = Log::SetSink([&](Log::Level, std::string_view line) { log += line; });
    std::vector<float> fills;
    game.Boot();
    EXPECT_TRUE(Loop::StepUntil([&] {
        // Takes one sample per step while the bar exists. The bar is looked up each time, since it
        // is not there during the whole start.
        if (const auto bar = Scene::Find("progressImage")) fills.push_back(bar->GetComponent<Image>()->fillAmount);
        return game.IsStarted();
    }));
    // The sink refers to the local `log`, so the previous one goes back before the test ends.
    Log::SetSink(previous);

    EXPECT_THAT(log, testing::Not(HasSubstr("is used again")));
    EXPECT_EQ(Milestones(), "d1 d2 d2_1 d2_2 d3 d3_1 d3_2 d4 d5 d6 d7 d8 d9 d10 d11 d12 d13 d14 d15 d16 d17 ");
    // An empty list counts as sorted, so the next check would prove nothing without this one.
    ASSERT_FALSE(fills.empty());
    EXPECT_TRUE(std::ranges::is_sorted(fills));
    EXPECT_GE(fills.back(), 0.85f);
    EXPECT_EQ(Files::Read(Local("Res/Localization.json")), Packaged("Localization.json"));
    EXPECT_FALSE(VersionFile::ReadLocal()->isOverrideInstall);
    EXPECT_TRUE(Screen::NeverSleeps()) << "the screen stays on while the game runs";
}

TEST_F(StartTest, EveryTextOfThePackageReadsAsItsDocumentGivesIt) {
    game.Start();
    const Json texts = Json::Parse(Packaged("Localization.json"));
    // Guards the loop below, which would pass on an empty document without comparing a single
    // text.
    ASSERT_GT(texts.Size(), 1000);
    for (const auto& [id, languages] : texts.Members()) {
        ASSERT_TRUE(Torvex::LocalizationMgr::IsContainsKey(id)) << id;
        for (const Torvex::LanguageType language : EnumValues<Torvex::LanguageType>()) {
            ASSERT_EQ(Torvex::LocalizationMgr::GetTextByLanguage(language, id), languages[EnumName(language)].ToText())
                << id;
        }
    }
}

TEST_F(StartTest, ANewPlayerGetsTheLobbySystemsOnLeavingTheTutorialLevels) {
    game.Start();
    // Runs the routine for leaving one level to its end, then reads both flags. They are static
    // and keep their values from call to call, so the three calls below build on each other:
    // 110102 sets neither, 110100 the first, and 110101 the second while the first stays set.
    const auto leave = [](int level) {
        const Ptr<RunningRoutine> run = StartRoutine(GameEntry::DoInitOtherSystem(level));
        EXPECT_TRUE(Loop::StepUntil([&] { return run->HasEnded(); }));
        return std::pair(GameEntry::isInitOtherSystem0, GameEntry::isInitOtherSystem3);
    };
    EXPECT_EQ(leave(110102), std::pair(false, false));
    EXPECT_EQ(leave(110100), std::pair(true, false));
    EXPECT_EQ(leave(110101), std::pair(true, true));
}

TEST_F(StartTest, AReturningPlayerGetsThemDuringTheStart) {
    game.SkipTutorial();
    game.Start();
    EXPECT_TRUE(GameEntry::isInitOtherSystem0);
    EXPECT_TRUE(GameEntry::isInitOtherSystem3);
}

TEST_F(StartTest, TheScreensStagesComeUpInTheirPlacesAmongTheSystems) {
    std::vector<std::string> ready;
    const Log::Sink previous = Log::SetSink([&](Log::Level, std::string_view line) {
        // A system's name stands between this prefix and the last " 完毕" of the line:
        // "--->>>初始化：初始化商店系统 完毕" gives "商店系统". Positions and lengths are both counted in bytes, so
        // the multibyte text is cut correctly.
        const std::string_view prefix = "--->>>初始化：初始化";
        const std::size_t from = line.find(prefix);
        const std::size_t to = line.rfind(" 完毕");
        if (from != std::string_view::npos && to != std::string_view::npos) {
            ready.emplace_back(line.substr(from + prefix.size(), to - from - prefix.size()));
        }
    });
    game.SkipTutorial();
    game.Boot();
    Loop::Step();  // the start switches the game's log off first
    GameLog::SetEnable(true);
    EXPECT_TRUE(Loop::StepUntil([&] { return game.IsStarted(); }));
    Log::SetSink(previous);

    const std::vector<std::string> expected = {"战斗引导系统", "UI3D角色系统", "网络系统",   "UI3D宠物系统",
                                               "UI3DNpc系统",  "活动签到系统", "月签到系统", "排行榜模型系统",
                                               "开箱展示系统", "UI3D怪物系统", "商店系统"};
    // Other systems may report before the first expected one, but from there on the eleven names
    // must follow each other without a gap. Taking the smaller length keeps the range inside
    // `ready` when the start reported fewer, and the comparison then fails.
    const auto first = std::ranges::find(ready, expected.front());
    ASSERT_NE(first, ready.end());
    EXPECT_EQ(std::vector(first, first + std::min<std::ptrdiff_t>(ready.end() - first, expected.size())), expected);
}

TEST_F(StartTest, ChangeTagTakesOnlyATagAndAsksForARestart) {
    game.Start();
    UIMgr::UILoading().Close(0);
    const std::string drawn = Files::Read(Local("Res/PlayerTag.json"));
    // 7 is no tag, so the file must keep its content and no panel may open. The 2 further down is
    // one, and selects C.
    GM::Instance().ChangeTag(7);
    EXPECT_EQ(Files::Read(Local("Res/PlayerTag.json")), drawn);
    EXPECT_TRUE(PopPanel::pops().empty());

    GM::Instance().ChangeTag(2);
    EXPECT_EQ(PlayerTagSystem::Instance().CurTagJsonObject()->tag, DataTag::C);
    Testing::WaitFor("PopTip");
}

TEST_F(StartTest, DamagedSettingsTagAndVersionFilesDoNotStopIt) {
    for (const char* file : {"Res/SettingDataJson.json", "Res/PlayerTag.json", "Res/GameVersion.json"}) {
        // JSON that breaks off in the middle makes each of the three files unreadable rather than
        // merely incomplete.
        Files::Write(Local(file), "{\"trunc");
    }
    Files::Write(Local("GameDB/GameA.db"), "old");
    game.Start();
    EXPECT_EQ(VersionFile::ReadLocal()->version, VersionFile::ReadPackaged().version);
    // Compared inside EXPECT_TRUE, so that a failure does not print two whole databases.
    EXPECT_TRUE(Files::Read(Local("GameDB/GameA.db")) == Packaged("GameDB/GameA.db"))
        << "a version file that tells nothing of the databases has them replaced";
}

TEST_F(StartTest, AnInstallOverAnotherVersionReplacesTheDatabases) {
    VersionFile::WriteLocal({.version = "0.9", .dataVersion = "7", .isForceModify = true});
    for (const char* file : {"GameDB/GameA.db", "GameDB/GameB.db", "GameDB/GameC.db"}) {
        Files::Write(Local(file), "old");
    }
    game.Start();

    EXPECT_TRUE(Files::Read(Local("GameDB/GameC.db")) == Packaged("GameDB/GameC.db"));
    const GameVersion local = *VersionFile::ReadLocal();
    EXPECT_TRUE(local.isOverrideInstall);
    // The replaced version is remembered, while the data version 7 gives way to the packaged one
    // along with the databases.
    EXPECT_EQ(local.overrideVersion, "0.9");
    EXPECT_EQ(local.dataVersion, VersionFile::ReadPackaged().dataVersion);
}

TEST_F(StartTest, AFailedCopyIsShownAndLeavesTheOldVersionFile) {
    VersionFile::WriteLocal({.version = "0.9"});
    // A file with the folder's name keeps the folder from being made, so copying the databases
    // into it must fail.
    Files::Write(Local("GameDB"), "a file where the folder belongs");
    EXPECT_THAT(ShownFailure(), HasSubstr("GameDB"));
    // As the old version stays on disk, the next start still sees an install over another version
    // and can try the copy again.
    EXPECT_EQ(VersionFile::ReadLocal()->version, "0.9");
}

TEST_F(StartTest, ADamagedSaveIsShownAndLeftAlone) {
    const std::string damaged(4096, 'x');
    Files::Write(Local("GameDB/PlayerData.db"), damaged);
    EXPECT_THAT(ShownFailure(), HasSubstr("save"));
    // The start must neither repair the save nor put a fresh one in its place, so the bytes are
    // compared in full.
    EXPECT_EQ(Files::Read(Local("GameDB/PlayerData.db")), damaged);
}

TEST_F(StartTest, QuittingStoresTheClosingStatistics) {
    game.Start();
    GM::Instance().AddGold(1234);
    // The balance is taken while the game still runs, as the number that the closing statistics
    // have to match.
    const std::int64_t gold = PlayerSystem::Instance().currencyInfo()->demonGold;
    GM::Instance().QuitGame();
    Loop::Quit();

    // A connection of its own shows what has reached the file, not what the game held in memory.
    SqlConnection save(Local("GameDB/PlayerData.db"), GameConfig::Config().dbPassword, SqlOpenFlags::ReadWrite);
    EXPECT_EQ(save.QueryValue("SELECT cash_left FROM PlayerStatisticsData").AsLong(), gold);
}

TEST_F(StartTest, AStartThatEndsProvesTheDataOnTrial) {
    // One unended start is already on record. Coming up completely has to clear the trial, so that
    // the following check keeps data version 5.
    PutDataOnTrial();
    game.Start();
    const auto [dataVersion, log] = AtTheNextStart();
    EXPECT_EQ(dataVersion, "5");
    EXPECT_THAT(log, testing::Not(HasSubstr("is used again")));
}

TEST_F(StartTest, AStartThatStopsOnABrokenFileGivesUpTheDataOnTrial) {
    PutDataOnTrial();
    // The start stops at the unreadable save and is quit from its message. It never ends, so the
    // next one returns to the packaged data.
    Files::Write(Local("GameDB/PlayerData.db"), std::string(4096, 'x'));
    ShownFailure();
    const auto [dataVersion, log] = AtTheNextStart();
    EXPECT_EQ(dataVersion, VersionFile::ReadPackaged().dataVersion);
    EXPECT_THAT(log, HasSubstr("A start on the game data 5 failed"));
}

TEST_F(StartTest, AStartThatStopsOnAnErrorGivesUpTheDataOnTrial) {
    PutDataOnTrial();
    // Throws at the point where the lobby would open, so the start fails late and without a
    // message box to quit from.
    GameEntry::insteadOfStartGame = [] { throw std::runtime_error("no lobby"); };
    {
        Testing::ExpectedErrors errors;
        game.Boot();
        std::vector<std::string> logged;
        EXPECT_TRUE(Loop::StepUntil([&] {
            // Take hands over the errors gathered so far, so they are collected across the steps.
            // The later check then requires exactly one.
            std::ranges::move(errors.Take(), std::back_inserter(logged));
            return !logged.empty();
        }));
        EXPECT_THAT(logged, testing::ElementsAre(HasSubstr("no lobby")));
    }
    const auto [dataVersion, log] = AtTheNextStart();
    EXPECT_EQ(dataVersion, VersionFile::ReadPackaged().dataVersion);
    EXPECT_THAT(log, HasSubstr("A start on the game data 5 failed"));
}

}  // namespace
}  // namespace Game
