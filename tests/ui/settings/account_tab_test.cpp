/*
 * Drives the account side of the settings window: the text chosen for a failed login, the blocks
 * that switch between login button and save summary, the popup that compares two saves, and the
 * overlay shown during transfers. The tests call the tab's handlers directly or tap widgets,
 * advance the loop by hand, then check what is visible. AccountSystem's defaultPlayerInfo is
 * shared state that stands for the server's save, so tests set or reset it before the step that
 * reads it.
 */
#include "engine/canvas/controls/button.h"
#include "engine/canvas/text.h"
#include "engine/core/loop.h"
#include "engine/host/host.h"
#include "engine/io/files.h"
#include "framework/core/text/localized_text.h"
#include "framework/data/cache_data_mgr.h"
#include "framework/resources/file_path_util.h"
#include "game/services/account/account_system.h"
#include "game/startup/audio_system.h"
#include "game/startup/game_entry.h"
#include "game/startup/setting_system.h"
#include "game/support/game_ui.h"
#include "game/support/scripted_device.h"
#include "game/support/started_game.h"
#include "ui/settings/pop_setting.h"
#include "ui/settings/settings_service_tabs.h"

using namespace Game;
using namespace Game::UI;
using namespace Testing;

namespace {

TEST(AccountLoginFailure, TheCodeAndTheSubCodeChooseTheText) {
    const GameUi ui;
    const std::string platformFailed = ToLocalizationText("error1002");
    const std::string failed = ToLocalizationText("errorelse");
    // With code 400, "msg" carries the sub-code. For sub-code 1003 the ids present pick the text:
    // both give error1003 with the user id before the SDK id, the user id alone gives error1013,
    // the SDK id alone error1103, and neither error400.
    const std::vector<std::pair<const char*, std::string>> cases{
        {R"({"code":400,"msg":"cookie token is empty"})", platformFailed},
        {R"({"code":400,"msg":"-1"})", platformFailed},
        {R"({"code":400,"msg":"404"})", ToLocalizationText("error404")},
        // A sub-code without its own text, and a message that is no number.
        {R"({"code":400,"msg":"777"})", failed},
        {R"({"code":400,"msg":"refused"})", failed},
        {R"({"code":400,"msg":"1003","data":{"sdkId":"s1","userId":"u1"}})",
         ToLocalizationTextFormat("error1003", "u1", "s1")},
        {R"({"code":400,"msg":"1003","data":{"userId":"u1"}})", ToLocalizationTextFormat("error1013", "u1")},
        {R"({"code":400,"msg":"1003","data":{"sdkId":"s1"}})", ToLocalizationTextFormat("error1103", "s1")},
        {R"({"code":400,"msg":"1003"})", ToLocalizationText("error400")},
        // A code without its text still says that the login failed, as does an answer that is no JSON.
        {R"({"code":777,"msg":"404"})", failed},
        {"not available on a desktop", failed},
    };
    // Both sides of the table come from the same lookup, so these two checks make sure that
    // error1013 has wording of its own and really carries the id.
    EXPECT_NE(ToLocalizationTextFormat("error1013", "u1"), ToLocalizationText("error400"));
    EXPECT_NE(ToLocalizationTextFormat("error1013", "u1").find("u1"), std::string::npos);
    for (const auto& [answer, text] : cases) {
        EXPECT_EQ(AccountLogIn::FailureText(answer), text) << answer;
    }
}

// Opens the settings window on its account tab over a scripted device. The ui_ member is built
// before the constructor body runs and, being declared first, is destroyed after window_.
class AccountTabTest : public testing::Test {
protected:
    AccountTabTest() {
        ScriptedDevice::Start();
        Files::Write(FilePathUtil::PersistentDataPath4Res() + "AudioData.json",
                     R"({"BattleSound":["explosion"],"UISound":["us_tishi","us_jingshi","ui_click"]})");
        SettingSystem::Instance().Init(nullptr);
        Files::Write(FilePathUtil::PersistentDataPath4Res() + "SoundPlayConfig.json", "[]");
        AudioSystem::Init();
        // Each test starts with a network. The tab is told of a loss through OnNetChanged, without
        // this value changing.
        Host::Facts().reachability = NetworkReachability::ViaLocalNetwork;
    }

    // The account system outlives the fixture, so a save left in it would show up in later tests.
    ~AccountTabTest() override { AccountSystem::Instance().defaultPlayerInfo.reset(); }

    Ref<PopSetting> OpenTab() {
        window_ = ui_.Pop(PopPanel::Create(PopName::PopSetting, {Hint::Main})).As<PopSetting>();
        Loop::Advance(0.5F);
        Tap("idBtn");
        Loop::Step();
        return window_;
    }

    // Valid only after OpenTab, which fills window_.
    Ref<PopSetting_ID> tab() const { return window_->idPrefab; }

    GameUi ui_;
    Ref<PopSetting> window_;
};

TEST_F(AccountTabTest, ALoggedInBlockFollowsTheServerSaveAndLosingTheNetworkBringsBackEveryLogin) {
    OpenTab();
    EXPECT_TRUE(IsVisible("googleLogIn"));
    EXPECT_TRUE(IsVisible("facebookLogIn"));
    EXPECT_FALSE(IsVisible("googleInfo"));
    ui_.Screenshot("PopSetting_ID_LoggedOut");

    // Bound, but the server holds no save yet: the block says so and shows no summary.
    CacheDataMgr::SetBool("isBindGoogleOrApple", true);
    // No real login runs: the flag is set by hand and the handler is then called as if one had
    // succeeded.
    AccountSystem::Instance().isLoginSuccess = true;
    tab()->OnLogInSuccess();
    EXPECT_FALSE(IsVisible("googleLogIn"));
    EXPECT_TRUE(IsVisible("googleInfo/noDataText"));
    EXPECT_FALSE(IsVisible("googleInfo/obj"));

    ServerPlayerInfo save;
    save.curLevel = 12;
    save.curRank = RoleRank::Hero;
    save.demonGold = 3400;
    AccountSystem::Instance().defaultPlayerInfo = save;
    tab()->OnGetServerDataSuccess();
    EXPECT_TRUE(IsVisible("googleInfo/obj"));
    EXPECT_FALSE(IsVisible("googleInfo/noDataText"));
    // Comparing with a one-element list also fails if a second text is found under that path.
    EXPECT_EQ(TextsOf("googleInfo/serverLevelCount"), std::vector<std::string>{"12"});
    EXPECT_EQ(TextsOf("googleInfo/serverGold"), std::vector<std::string>{"3400"});

    // Back online, the block is filled afresh from what the account holds.
    AccountSystem::Instance().defaultPlayerInfo.reset();
    // The save was cleared just before, so a handler that left the block alone would still show
    // level 12 and fail here.
    tab()->OnNetChanged(true);
    EXPECT_TRUE(IsVisible("googleInfo/noDataText"));
    EXPECT_FALSE(IsVisible("googleInfo/obj"));

    // The bind flag is still set at this point, so losing the network is enough to bring the login
    // buttons back.
    tab()->OnNetChanged(false);
    EXPECT_TRUE(IsVisible("googleLogIn"));
    EXPECT_TRUE(IsVisible("facebookLogIn"));
    EXPECT_FALSE(IsVisible("googleInfo"));
    // The fixture's destructor does not clear this key, so the test removes it itself.
    CacheDataMgr::DeleteKey("isBindGoogleOrApple");
}

TEST_F(AccountTabTest, AfterADownloadOnlyQuitLeavesTheWindow) {
    OpenTab();
    const Ref<AccountInfo> block = tab()->googleLogIn->accountInfo;
    block->Init(window_);
    block->DownLoad(true);
    EXPECT_TRUE(IsVisible("quitGameBtn"));
    EXPECT_TRUE(IsVisible("changIngeObj"));

    // Tries both ways out, the close button and the back action. Time is advanced after each, so a
    // close that takes effect late would be noticed too.
    Tap("closeBtn");
    Loop::Advance(1);
    EXPECT_TRUE(window_->isOpen());
    EXPECT_FALSE(PopPanel::TryBackPop());
    Loop::Advance(1);
    EXPECT_TRUE(window_->isOpen());
}

TEST(AccountContrast, ShowsBothSavesOrSaysTheCloudHasNone) {
    Testing::StartedGame game;
    game.SkipTutorial();
    game.Start();
    AccountSystem::Instance().defaultPlayerInfo = ServerPlayerInfo{.curLevel = 37,
                                                                   .demonGold = 1200,
                                                                   .soulFragment = 45,
                                                                   .maxChapter = 4,
                                                                   .maxMainLevel = 110403,
                                                                   .playerId = "cloud-7"};
    int answers = 0;
    // Captures answers by reference, so the counter has to outlive the popups. The same callback
    // is added twice below: a tap on serverBtn must run just one of the two, giving 1 and not 2.
    const auto count = Unowned([&answers] { ++answers; });
    UIMgr::Pop(PopPanel::Create(PopName::PopAccountContrast, {"Keep which save?", SDK::E_Channel::google, true})
                   .AddListener(count)
                   .AddListener(count),
               PopType::Now);
    WaitFor("PopAccountContrast/serverBtn");
    // The chapter shows beside its label in `serverMaxLevel`, the mission in `serverMaxChapter`.
    const std::pair<const char*, const char*> shown[] = {{"serverLevel", "37"},          {"serverMaxLevel", "4"},
                                                         {"serverMaxChapter", "110403"}, {"serverSould", "45"},
                                                         {"serverGold", "1200"},         {"serverId", "cloud-7"}};
    for (const auto& [widget, text] : shown)
        EXPECT_EQ(TextsOf(widget), std::vector<std::string>{text}) << widget;
    // The local side is compared with the save as it stands now, so the check does not depend on
    // the level that the skipped tutorial leaves.
    EXPECT_EQ(TextsOf("localLevel"),
              std::vector<std::string>{std::to_string(ServerPlayerInfo::OfLocalSave().curLevel)});
    EXPECT_TRUE(IsVisible("PopAccountContrast/obj"));
    EXPECT_FALSE(IsVisible("noDataText"));
    EXPECT_FALSE(IsVisible("PopAccountContrast/yesBtn"));
    GameUi::Screenshot("PopAccountContrast");
    Tap("PopAccountContrast/serverBtn");
    WaitGone("PopAccountContrast");
    EXPECT_EQ(answers, 1);

    // Without a server save the popup must swap the comparison for the no-data text and offer no
    // serverBtn.
    AccountSystem::Instance().defaultPlayerInfo.reset();
    UIMgr::Pop(PopPanel::Create(PopName::PopAccountContrast, {"Upload this save?", SDK::E_Channel::google, false})
                   .AddListener(count),
               PopType::Now);
    WaitFor("PopAccountContrast/noBtn");
    EXPECT_FALSE(IsVisible("PopAccountContrast/obj"));
    EXPECT_TRUE(IsVisible("noDataText"));
    EXPECT_FALSE(IsVisible("PopAccountContrast/serverBtn"));
    Tap("PopAccountContrast/noBtn");
    WaitGone("PopAccountContrast");
    // Still 1 from the first popup: noBtn closes the window without calling the listener.
    EXPECT_EQ(answers, 1);
}

TEST(AccountUpload, AFailedUploadsTimerLeavesALaterOverlayAlone) {
    Testing::StartedGame game;
    game.SkipTutorial();
    game.Start();
    GameEntry::StartGame();
    WaitFor("levelText");
    // This popup may or may not appear, so the tap is conditional.
    TapIfShown("PopOpenActivity/closeBtn", 6);
    Tap("settingBtn");
    Loop::Advance(1);
    Tap("idBtn");
    const Ref<PopSetting_ID> tab = VisibleObject("ID").GetComponent<PopSetting_ID>();
    // Stops the test here if the tab is not found, as the lines below dereference it.
    ASSERT_TRUE(tab);
    const Ref<AccountInfo> block = tab->googleLogIn->accountInfo;
    block->Init(tab->googleLogIn->popSetting);
    // Offline the upload answers at once, with a failure.
    Host::Facts().reachability = NetworkReachability::NotReachable;
    block->OnUpLoadingBtn();
    Loop::Advance(0.5F);
    Tap("PopAccountContrast/yesBtn");
    Loop::Step();
    // The failure must already have taken the overlay down; otherwise finding it visible at the
    // end would say nothing about the second one.
    EXPECT_FALSE(IsVisible("changIngeObj"));

    // Raises a second overlay that has nothing to do with the failed upload. If a timer left from
    // that upload fired during the next 16 seconds and hid changIngeObj, the last check would
    // fail.
    block->popSetting->ShowProcessing("uiaccount28");
    Loop::Advance(16);
    EXPECT_TRUE(IsVisible("changIngeObj"));
}

}  // namespace
