/*
 * Opens the mode choice from the home screen and checks which modes are open, where their entries
 * lead, how an unlock is presented and which chapter's art is shown. Progress is set directly in
 * the battle mode and player systems, and the screen is then opened to pick it up. What has been
 * presented or downloaded is kept in cached player data and flags, so several tests close the
 * screen and open it again to see what lasts. One test downloads a chapter from a local server
 * first.
 */
#include <gmock/gmock.h>

#include "engine/assets/asset_groups.h"
#include "engine/canvas/image.h"
#include "engine/core/loop.h"
#include "engine/host/host.h"
#include "engine/host/screen.h"
#include "engine/io/crypto.h"
#include "engine/io/encoding.h"
#include "framework/data/cache_data_mgr.h"
#include "framework/resources/downloads/label_downloader.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/enums/screen_names.h"
#include "game/data/player/player_cache_data.h"
#include "game/modes/battle_mode_system.h"
#include "game/progression/player_system.h"
#include "game/startup/game_version_system.h"
#include "support/player.h"
#include "support/temp_folder.h"
#include "support/test_http_server.h"
#include "support/ui_stage.h"
#include "ui/character/ui_cache.h"
#include "ui/levels/chained_res_downloader.h"
#include "ui/levels/mode_chose_panel.h"
#include "ui/lobby/returning_player.h"

namespace Game::UI {
namespace {

using testing::ElementsAre;
using Testing::IsVisible;
using Testing::Tap;
using Testing::TextsOf;
using Testing::WaitFor;

// Finds the saved row of one mode by its type and key. The tests read through the result at once,
// so the row has to exist by then.
Ptr<PlayerCacheData> ModeRow(const std::string& key) {
    return PlayerCacheData::GetItem(
        [&key](const PlayerCacheData& row) { return row.type == PlayerCacheType::BattleModeCache && row.key == key; });
}

/// A returning player who opens the mode choice from the home screen.
class ModeChoice : public Testing::ReturningPlayer {
protected:
    // The further step after the screen appears gives its items a frame to settle before they are
    // read or tapped.
    static void Open() {
        UIMgr::OpenUI(UIName::ModeChose, true);
        WaitFor("ModeChose");
        Loop::Step();
    }
};

TEST_F(ModeChoice, OpenModesLeadToTheirLevelsAndClosedOnesSayWhatOpensThem) {
    Open();
    EXPECT_THAT(TextsOf("BattleMode_Main"), testing::Contains("Story"));
    EXPECT_FALSE(IsVisible("BattleMode_Main/noOpen"));
    EXPECT_TRUE(IsVisible("BattleMode_Conquer/noOpen"));
    EXPECT_TRUE(IsVisible("BattleMode_Tower/conditionText"));
    Testing::UiStage::Screenshot("mode-choice-20x9");
    Screen::SetSize(1440, 810);
    Loop::Step();
    Testing::UiStage::Screenshot("mode-choice-16x9");
    // Back to the wide size before the taps that follow.
    Screen::SetSize(1600, 720);

    // A closed mode answers with a message and keeps the screen open, while the open one below
    // leaves it for the level map.
    Tap("BattleMode_Conquer");
    EXPECT_THAT(TextsOf("msgText"), ElementsAre("Clear more of the story to unlock Conquer."));
    EXPECT_TRUE(IsVisible("ModeChose"));

    Tap("BattleMode_Main");
    WaitFor("1/btn");
    EXPECT_FALSE(IsVisible("ModeChose"));
}

TEST_F(ModeChoice, AModeOfTheFirstChapterPresentsItsUnlockOnceAndOneOfALaterChapterNever) {
    // The first argument is the chapter: both modes end up open, but only the one of chapter 1
    // gets the presentation.
    BattleModeSystem::Instance().UnlockMode(1, BattleMode::BattleMode_Conquer);
    BattleModeSystem::Instance().UnlockMode(2, BattleMode::BattleMode_Tower);
    Open();
    EXPECT_FALSE(IsVisible("BattleMode_Conquer/noOpen"));
    EXPECT_FALSE(IsVisible("BattleMode_Tower/noOpen"));
    // The row is marked as soon as the screen opens, before the unlock effect has appeared. The
    // effect is visible after 3.2 s and gone after another 3.2 s.
    EXPECT_EQ(ModeRow("BattleMode_Conquer")->value5, "1");
    EXPECT_NE(ModeRow("BattleMode_Tower")->value5, "1");
    Loop::Advance(3.2f);
    EXPECT_TRUE(IsVisible("BattleMode_Conquer/unlockObj"));
    EXPECT_FALSE(IsVisible("BattleMode_Tower/unlockObj"));
    Loop::Advance(3.2f);
    EXPECT_FALSE(IsVisible("BattleMode_Conquer/unlockObj"));

    // Opening again and waiting the same 3.2 s would show the effect a second time if the saved
    // mark were ignored.
    Testing::PressKey("Escape");
    Loop::Advance(0.5f);
    Open();
    Loop::Advance(3.2f);
    EXPECT_FALSE(IsVisible("BattleMode_Conquer/unlockObj"));
}

TEST_F(ModeChoice, TheItemsShowTheLastChapterOnlyOnceItIsOnTheDevice) {
    const auto storyIcon = [] {
        return Testing::VisibleObject("BattleMode_Main").GetComponent<BattleModePrefab>()->icon->sprite;
    };
    // The player has reached chapter 2, but its download flag is not set yet, so the story item
    // keeps the icon "sword".
    PlayerSystem::Instance().UpdateMaxChapterAndLevel(2, 20);
    Open();
    EXPECT_EQ(storyIcon(), UICache::GetSprite("sword"));

    Testing::PressKey("Escape");
    Loop::Advance(0.5f);
    // Set while the screen is closed; the next opening reads it and changes the icon to "target".
    CacheDataMgr::SetBool("IsDownload2", true);
    Open();
    EXPECT_EQ(storyIcon(), UICache::GetSprite("target"));
}

// The chapters are checked under the keys with which the chapter map marks them fetched, also when the installed
// version record is not the packaged configuration's: a check under another key would drop a fetched chapter.
TEST_F(ModeChoice, TheChaptersAreCheckedUnderTheKeysOfTheChapterMap) {
    const std::string content(1'200'000, 'c');
    GroupCatalogue catalogue;
    // The size and the hash are taken from the very content that the server sends, so the download
    // matches its catalogue entry.
    catalogue["Chapter2"] = {{"two/story.bin", std::ssize(content), HexEncode(Crypto::Sha256(content))}};
    TestHttpServer server;
    server.Serve("/two/story.bin", {content});
    TempFolder cache;
    AssetGroups::Open(catalogue, cache.Path());
    AssetGroups::SetSource(server.Url());
    Host::Facts().reachability = NetworkReachability::ViaLocalNetwork;
    // Makes the installed version differ from the packaged one, which is the case in which two
    // ways of building the key could disagree.
    GameVersionSystem::Instance().localVersion.bundleVersion = "7";
    PlayerSystem::Instance().UpdateMaxChapterAndLevel(2, 20);

    // Stays empty until the download ends, so the wait can tell a download still running from one
    // that failed.
    std::optional<bool> fetched;
    ResDownLoader::AllocateResDownloader(ChainedResDownloader::Label(2))
        ->SetCacheKey(ChainedResDownloader::CacheKey(2))
        .AddDownLoadEndListener(Unowned([&fetched](bool isOk) { fetched = isOk; }))
        .Start();
    Loop::StepUntil([&fetched] { return fetched.has_value(); });
    ASSERT_TRUE(fetched.value());

    Open();
    Loop::Advance(1);
    EXPECT_TRUE(UIMgr::GetUIView<ModeChosePanelView>(UIName::ModeChose)->isDownLoad);
    // Nothing is left to fetch: had the check dropped the chapter, its 1,200,000 bytes would be
    // due again.
    EXPECT_EQ(AssetGroups::DownloadSize({"Chapter2"}), 0) << "the fetched chapter is kept";
}

TEST_F(ModeChoice, ThePvpEntryNeedsTheNetworkAndTheOtherButtonLeadsNowhere) {
    Open();
    Tap("antagonIsticBtn");
    EXPECT_THAT(TextsOf("msgText"), ElementsAre("The server could not be reached. Please try again."));
    // Gives the first message time to go, since the next check accepts exactly one message on the
    // screen.
    Loop::Advance(1.5f);
    Tap("taskBtn");
    EXPECT_THAT(TextsOf("msgText"), ElementsAre("Coming in a later season."));
    EXPECT_TRUE(IsVisible("ModeChose"));
}

}  // namespace
}  // namespace Game::UI
