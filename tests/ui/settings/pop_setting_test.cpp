/*
 * Checks the settings window by pressing its controls and reading back the settings record, the
 * graphics settings, the sounds and the visible objects. The fixture's tests share the
 * SettingSystem singleton, which the fixture initialises again for each test, and they open the
 * window as the lobby or the battle does. Tabs arrive some time after the window, so most tests
 * let the loop run before they press one. A restart is imitated by initialising the settings
 * again, which reads the file and drops what was not saved. The tests outside the fixture start
 * the packed game instead and reach the window from its home screen.
 */
#include "ui/settings/pop_setting.h"

#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/text.h"
#include "engine/core/loop.h"
#include "engine/host/host.h"
#include "engine/io/files.h"
#include "engine/render/graphics.h"
#include "framework/core/config/game_config.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/resources/audio/sound.h"
#include "framework/resources/file_path_util.h"
#include "framework/resources/loading/res_mgr.h"
#include "framework/ui/guide/guide_mgr.h"
#include "game/data/player_tag_system.h"
#include "game/startup/audio_system.h"
#include "game/startup/frame_drivers.h"
#include "game/startup/game_entry.h"
#include "game/startup/game_version_system.h"
#include "game/startup/setting_system.h"
#include "game/support/game_ui.h"
#include "game/support/scripted_device.h"
#include "game/support/started_game.h"
#include "support/expected_errors.h"
#include "support/test_assets.h"
#include "ui/settings/settings_service_tabs.h"
#include "ui/settings/settings_tabs.h"

using namespace Game;
using namespace Game::UI;
using namespace Testing;

namespace {

// Two labels in two languages are enough to see a switch: the tests expect "uiset02" as the title
// of the common tab and "uiset05" as that of the language tab.
constexpr char kSpanish[] = R"({"uiset05": {"English": "Language", "Spanish": "Idioma"},
                                "uiset02": {"English": "Controls", "Spanish": "Controles"}})";

class PopSettingTest : public testing::Test {
protected:
    // The body runs after ui_ is built, so the label table is in place before the settings start.
    // The sound lists are written before AudioSystem::Init, which lets "explosion" follow the
    // battle volume and "ui_click" the interface volume; the volume checks rest on that split.
    PopSettingTest() {
        ScriptedDevice::Start();
        Files::Write(FilePathUtil::PersistentDataPath4Res() + "AudioData.json",
                     R"({"BattleSound":["explosion"],"UISound":["us_tishi","us_jingshi","ui_click"]})");
        settings().Init(nullptr);
        Files::Write(FilePathUtil::PersistentDataPath4Res() + "SoundPlayConfig.json", "[]");
        AudioSystem::Init();
    }

    static SettingSystem& settings() { return SettingSystem::Instance(); }
    static GameSettingData& record() { return settings().settingData; }

    /// Opens the window from the lobby, and waits for its tabs.
    Ref<PopSetting> Open() {
        const auto window = ui_.Pop(PopPanel::Create(PopName::PopSetting, {Hint::Main})).As<PopSetting>();
        Loop::Advance(0.5F);
        return window;
    }

    /// Saves by the close button, and reads the file again as a new start does.
    static void CloseAndRestart() {
        Tap("closeBtn");
        Loop::Step();
        settings().Init(nullptr);
    }

    GameUi ui_{kSpanish};
};

TEST_F(PopSettingTest, VolumeSensitivityQualityAndLanguageTakeEffectAndSurviveARestart) {
    settings().SetQuality(GameQuality::Equilibrium);
    const Ref<PopSetting> window = Open();
    EXPECT_EQ(Graphics::Settings().targetFrameRate, 30);
    ui_.Screenshot("PopSetting_Common");

    Drag("cameraSlider", {-300, 0});
    // The record keeps sliders as text, hence the conversion. The value is kept for comparison
    // after the restart, as the drag's exact result doesn't matter, just that it went down.
    const float sensitivity = std::stof(record().cameraSensitivity);
    EXPECT_LT(sensitivity, 0.55F);

    Tap("audioBtn");
    ui_.Screenshot("PopSetting_Audio");
    Drag("battleSlider", {-200, 0});
    const float battleVolume = std::stof(record().battleVoiceValue);
    EXPECT_LT(battleVolume, 1.F);
    // The volume is taken from a sound that is really played, so this covers the path from slider
    // to audio and not just the record.
    EXPECT_FLOAT_EQ(AudioSystem::PlayAudio("explosion")->Volume(), battleVolume);

    Tap("qualityBtn");
    ui_.Screenshot("PopSetting_Quality");
    Tap("performanceBtn");
    EXPECT_EQ(Graphics::Settings().qualityLevel, static_cast<int>(GameQuality::Performance));
    EXPECT_TRUE(IsVisible("changIngeObj"));
    // The overlay stays for about two seconds after a change of quality; 2.1 seconds is just past
    // its end.
    Loop::Advance(2.1F);
    EXPECT_FALSE(IsVisible("changIngeObj"));

    Tap("languageBtn");
    ui_.Screenshot("PopSetting_Language");
    Tap("Spanish");
    EXPECT_EQ(ToLocalizationText("uiset05"), "Idioma");
    EXPECT_EQ(window->nowSetText->GetText(), "Idioma");

    CloseAndRestart();
    // The saved preset is now Performance, and the frame rate is read with the window closed, so
    // this 30 is the preset's own and not the window's limit.
    EXPECT_EQ(Graphics::Settings().targetFrameRate, 30);
    EXPECT_FLOAT_EQ(std::stof(record().cameraSensitivity), sensitivity);
    EXPECT_FLOAT_EQ(std::stof(record().battleVoiceValue), battleVolume);
    EXPECT_EQ(record().curGameQualityType, GameQuality::Performance);
    EXPECT_EQ(record().languageType, LanguageType::Spanish);
    EXPECT_EQ(ToLocalizationText("uiset02"), "Controles");
}

TEST_F(PopSettingTest, TheBackKeyLeavesTheChangeInPlayButNotInTheFile) {
    Open();
    Tap("audioBtn");
    Tap("battleBtn");
    EXPECT_FALSE(record().isBattleVoiceOpen);
    // A sound whose type is switched off isn't played: the call gives back an empty reference.
    EXPECT_FALSE(AudioSystem::PlayAudio("explosion"));
    UIMgr::TryBackUI();
    Loop::Step();
    settings().Init(nullptr);
    // The back key closes without saving, so reading the file again brings back the switch as it
    // was before the tap.
    EXPECT_TRUE(record().isBattleVoiceOpen);
}

/// The clicks that are sounding now; each has ended a second later.
std::vector<Ref<Sound>> ClicksSounding() {
    // The pool's list is used because a finished sound leaves it, so the size is the number of
    // clicks heard at this moment.
    return PoolableUtil::GetPoolList<Sound>("ui_click");
}

TEST_F(PopSettingTest, ATabClicksAtTheInterfaceVolumeUntilTheInterfaceSoundsAreSwitchedOff) {
    settings().SetAudio(AudioType::UISound, true, 0.3F);
    Open();
    // Lets any click from the opening end, so that the one counted below belongs to the tab.
    Loop::Advance(1);
    Tap("audioBtn");
    const std::vector<Ref<Sound>> clicks = ClicksSounding();
    ASSERT_EQ(clicks.size(), 1U);
    EXPECT_FLOAT_EQ(clicks[0]->Volume(), 0.3F);

    // The earlier click must be gone before the switch is pressed, or the empty list at the end
    // would prove nothing.
    Loop::Advance(1);
    Tap("uiBtn");
    EXPECT_FALSE(record().isUiVoiceOpen);
    Tap("languageBtn");
    EXPECT_THAT(ClicksSounding(), testing::IsEmpty());
}

TEST_F(PopSettingTest, ASwitchKeepsItsVolumeAndASliderKeepsItsSwitch) {
    settings().SetAudio(AudioType::BG, true, 0.4F);
    Open();
    Tap("audioBtn");
    Tap("bgBtn");
    Tap("bgBtn");
    EXPECT_TRUE(record().isBgMusicOpen);
    // Two presses switch the music off and on again. The volume must still be 0.4 and not zero or
    // a default, so the switch is kept apart from the volume.
    EXPECT_EQ(record().bgMusicValue, "0.4");

    Tap("battleBtn");
    Drag("battleSlider", {-200, 0});
    // The reverse case: dragging the slider of a muted type changes the stored volume but doesn't
    // switch the type on again.
    EXPECT_FALSE(record().isBattleVoiceOpen);
    EXPECT_NE(record().battleVoiceValue, "1");
}

TEST_F(PopSettingTest, TheNextOpeningStartsOnTheCommonTabAndItsFrameRateIsRestored) {
    settings().SetQuality(GameQuality::High);
    Open();
    Tap("audioBtn");
    EXPECT_TRUE(IsVisible("mainSlider"));
    UIMgr::TryBackUI();
    // The window holds the game at 30 frames while it is open; closing it, even by the back key,
    // gives back the 60 of the High preset.
    EXPECT_EQ(Graphics::Settings().targetFrameRate, 60);

    const Ref<PopSetting> window = Open();
    // The window was left on the audio tab, so this shows that an opening resets the selection
    // instead of resuming it.
    EXPECT_EQ(window->curSelect, "Common");
    EXPECT_EQ(window->nowSetText->GetText(), "Controls");
    EXPECT_TRUE(IsVisible("cameraSlider"));
    EXPECT_FALSE(IsVisible("mainSlider"));
}

TEST_F(PopSettingTest, AfterAPresetTheNextSwitchPressFlipsWhatTheSwitchShows) {
    settings().SetQuality(GameQuality::Custom);
    // Glow is set off in the custom preset alone and High is applied after it, so the live
    // settings and the custom ones may differ when the window opens. Pressing the custom button
    // must bring back the stored "off", and the next press must turn exactly that value on, both
    // in the live record and in the custom preset.
    settings().SetGlow(false, GameQuality::Custom);
    settings().SetQuality(GameQuality::High);
    Open();
    Tap("qualityBtn");
    // Opening the tab marks the current preset without applying it, so no overlay appears.
    EXPECT_FALSE(IsVisible("changIngeObj"));
    Tap("customBtn");
    EXPECT_FALSE(record().isGlow);
    Loop::Advance(2.1F);
    Tap("glowBtn");
    EXPECT_TRUE(record().isGlow);
    EXPECT_TRUE(record().Custom().isGlow);
}

TEST_F(PopSettingTest, TheFireControlFollowsOnlyItsToggles) {
    Open();
    Tap("shootTypeBtn");
    EXPECT_EQ(record().shootType, ShootType::Auto);
    Tap("hand");
    EXPECT_EQ(record().shootType, ShootType::Hand);
}

TEST_F(PopSettingTest, APressOfTheSameLanguageShowsNoOverlay) {
    Open();
    Tap("languageBtn");
    Tap("English");
    EXPECT_FALSE(IsVisible("changIngeObj"));
}

}  // namespace

namespace {

TEST_F(PopSettingTest, ATabPressedBeforeItArrivesOpensHalfASecondLaterAndAnEarlyCloseIsSafe) {
    const auto window = ui_.Pop(PopPanel::Create(PopName::PopSetting, {Hint::Main})).As<PopSetting>();
    // No time has passed since the opening, so the tab's object doesn't exist yet and the press
    // has to be remembered. Closing at once must survive that pending press.
    EXPECT_FALSE(window->qualityPrefab);
    Tap("qualityBtn");
    UIMgr::TryBackUI();
    EXPECT_FALSE(window->isOpen());

    ui_.Pop(PopPanel::Create(PopName::PopSetting, {Hint::Main}));
    Tap("qualityBtn");
    // The second opening is left to run past the half second, and the remembered press then
    // selects the tab without another tap.
    Loop::Advance(0.6F);
    EXPECT_EQ(window->curSelect, "Quality");
    EXPECT_TRUE(IsVisible("performanceBtn"));
}

TEST_F(PopSettingTest, ATabThatDoesNotLoadIsPassedOverOnceItsTimeIsUpAndTheTabsAfterItCome) {
    // A damaged copy hides the packed tab.
    MountAssets({{"ui/settings/PopSetting_Conversion.xml", "<Object"}});
    // Collects the logged load errors, so that the test can ask for them at the end.
    ExpectedErrors errors;
    const auto window = ui_.Pop(PopPanel::Create(PopName::PopSetting, {Hint::Main})).As<PopSetting>();
    // Loading waits for the broken tab until the time limit; the extra half second leaves room for
    // the tabs queued behind it.
    Loop::Advance(ResMgr::kLoadTimeOutSeconds + 0.5F);
    EXPECT_TRUE(window->audioPrefab);
    EXPECT_FALSE(window->conversionPrefab);
    EXPECT_TRUE(window->qualityPrefab) << "the tabs after it come";
    EXPECT_TRUE(window->policy);
    EXPECT_FALSE(errors.Take().empty()) << "the damaged tab is logged";
}

TEST_F(PopSettingTest, AFrameRateChosenInTheWindowHoldsUntilItClosesAndThenStays) {
    settings().SetQuality(GameQuality::Custom);
    settings().SetFPS(30, GameQuality::Custom);
    Open();
    Tap("qualityBtn");
    Tap("fps60");
    EXPECT_EQ(Graphics::Settings().targetFrameRate, 60);
    UIMgr::TryBackUI();
    // Unlike the window's own limit of 30, a rate picked by the player is applied at once and must
    // not be undone when the close restores the earlier rate. Starting from 30 makes the change to
    // 60 visible.
    EXPECT_EQ(Graphics::Settings().targetFrameRate, 60);
    EXPECT_EQ(record().Custom().fps, 60);
}

TEST_F(PopSettingTest, ALanguageSwitchRelabelsTheCellsAndTellsSoAfterTwoSeconds) {
    const Ref<PopSetting> window = Open();
    Tap("languageBtn");
    Tap("Spanish");
    EXPECT_TRUE(IsVisible("changIngeObj"));
    Loop::Advance(2.1F);
    EXPECT_FALSE(IsVisible("changIngeObj"));
    EXPECT_EQ(window->languagePrefab->prefabList.size(), 5U);
    // The mark must move to the language just chosen, at index 3, and leave the first cell.
    EXPECT_TRUE(window->languagePrefab->prefabList.at(3)->isShow);
    EXPECT_FALSE(window->languagePrefab->prefabList.at(0)->isShow);
}

}  // namespace

namespace {

// The locker is put into the window's template before the window is created. It must listen from
// then on, without any tab being opened, and react to the guide number in its args.
TEST_F(PopSettingTest, ItsLockersFollowTheGuidesFromItsCreation) {
    // No shipped window carries a locker yet: this one locks a button when guide 4242 stops.
    MountTemplateWith("ui/settings/PopSetting.xml", R"(<Button name="laterBtn" literal="Later">
        <Component type="UIItemLocker" lockImage="none">
          <uIItemLockerConfigs guideOper="OnGuidStop" args="4242" doSomething="Lock"/> </Component> </Button>)");
    Open();
    const Ref<Button> later = VisibleObject("PopSetting/laterBtn").GetComponent<Button>();
    EXPECT_TRUE(later->interactable);
    GuideMgr::onGuidStop.Raise(4242);
    EXPECT_FALSE(later->interactable);
}

TEST_F(PopSettingTest, FromThePauseMenuItOpensAndClosesOverTheBattle) {
    settings().SetQuality(GameQuality::High);
    const auto window = ui_.Pop(PopPanel::Create(PopName::PopSetting, {Hint::Battle})).As<PopSetting>();
    EXPECT_EQ(window->hint, Hint::Battle);
    // The limit of 30 frames holds for an opening from the battle too, and the close lifts it back
    // to the 60 of High.
    EXPECT_EQ(Graphics::Settings().targetFrameRate, 30);
    Tap("closeBtn");
    Loop::Advance(0.6F);
    EXPECT_FALSE(window->isOpen());
    EXPECT_EQ(Graphics::Settings().targetFrameRate, 60);
}

}  // namespace

TEST_F(PopSettingTest, EveryTabMarksItsOwnButton) {
    const Ref<PopSetting> window = Open();
    EXPECT_FALSE(IsVisible("panelDIYBtn"));
    Tap("idBtn");
    EXPECT_EQ(window->curSelect, "ID");
    EXPECT_EQ(window->nowSetText->GetText(), "Account");

    // The missing tabs keep their places, so that each tab lights its own button.
    const std::vector<std::pair<const char*, const char*>> tabs{
        {"audioBtn", "audioBtnMark"}, {"languageBtn", "languageBtnMark"}, {"qualityBtn", "qualityBtnMark"}};
    // Three presses are checked against three marks: the pressed tab's mark shows and the other
    // two don't. The common tab's mark is checked apart, since it is lit when the window opens.
    for (const auto& [button, mark] : tabs) {
        Tap(button);
        for (const auto& [other, otherMark] : tabs) {
            EXPECT_EQ(IsVisible(otherMark), otherMark == mark) << button << " " << otherMark;
        }
        EXPECT_FALSE(IsVisible("conmmonBtnMark")) << button;
    }
}

namespace {

/// A returning player on the home screen of the packed game.
void EnterLobby(Testing::StartedGame& game) {
    game.SkipTutorial();
    game.Start();
    GameEntry::StartGame();
    WaitFor("levelText");
}

TEST(CommunityTabs, TheCommunityButtonsOpenOnlyAWebAddress) {
    Testing::StartedGame game;
    EnterLobby(game);
    Tap("settingBtn");
    Loop::Advance(1);
    // The tab list scrolls down to the lower tabs.
    Drag("conversionBtn", {0, 300});
    Tap("discordBtn");
    const Ref<PopSetting_Discord> tab = VisibleObject("Discord").GetComponent<PopSetting_Discord>();
    ASSERT_TRUE(tab);

    // This tab is taken from its pool by hand, not opened in the window, so the test must call
    // Init itself and recycle it at the end.
    const Ref<PopSetting_Comment> comment = PopSetting_Comment::Allocate("PopSetting_Comment");
    ASSERT_TRUE(comment);
    comment->Init();
    for (const char* url : {"file:///etc/passwd", "mailto:team@example.org", "https://example.org/invite"}) {
        GameConfig::Config().communityUrl = url;
        tab->OnBtn();
        comment->OnBtn();
    }
    // Both tabs press their button for all three addresses, but the file and mail ones open
    // nothing. The web address is therefore listed twice, once for each tab.
    EXPECT_THAT(Host::OpenedUrls(), testing::ElementsAre("https://example.org/invite", "https://example.org/invite"));
    comment->DoRecycle();
}

TEST(SettingTabs, AtTheFirstOpeningOnlyTheCommonTabIsMarkedWhileTheOthersArrive) {
    Testing::StartedGame game;
    EnterLobby(game);
    Tap("settingBtn");
    // No time is let pass after the tap, so the marks are seen while the other tabs are still
    // loading.
    for (const char* mark : {"audioBtnMark", "conversionBtnMark", "discordBtnMark", "idBtnMark", "languageBtnMark",
                             "qualityBtnMark", "policyBtnMark"}) {
        EXPECT_FALSE(IsVisible(mark)) << mark;
    }
    EXPECT_TRUE(IsVisible("conmmonBtnMark"));
}

TEST(VersionLabel, HeldItAddsTheInstallationsTagUntilASecondAfterRelease) {
    Testing::StartedGame game;
    EnterLobby(game);
    Tap("settingBtn");
    Loop::Advance(1);
    const std::string plain = ToLocalizationTextFormat("version", GameVersionSystem::Instance().localVersion.version);
    const std::string tagged = plain + EnumName(PlayerTagSystem::Instance().CurTagJsonObject()->tag);
    const Ref<Text> label = VisibleObject("versionText").GetComponent<Text>();
    ASSERT_EQ(label->GetText(), plain);

    const Vector2 finger = TouchPointOf("clackBtn");
    FingerDown(finger);
    // The tag needs three long-press times. The finger is down for 1.3 seconds here and 1.6 after
    // the next wait, so the threshold lies between the two.
    Loop::Advance(1.3F);
    EXPECT_EQ(label->GetText(), plain) << "held for less than three long-press times";
    Loop::Advance(0.3F);
    EXPECT_EQ(label->GetText(), tagged);
    FingerUp(finger);
    // At 0.8 seconds after the release the tag still stands; at 1.1 it is gone, which brackets the
    // one-second delay.
    Loop::Advance(0.8F);
    EXPECT_EQ(label->GetText(), tagged);
    Loop::Advance(0.3F);
    EXPECT_EQ(label->GetText(), plain);
}

TEST(CommunityTabs, ThePolicyTabOffersOnlyTheWebAddressesThatAreSet) {
    Testing::StartedGame game;
    EnterLobby(game);
    GameConfig::Config().privacyPolicyUrl = "https://example.org/privacy";
    // An address that isn't a web one counts as not set, so the second button stays hidden
    // although the text isn't empty. Both addresses are in place before the window opens.
    GameConfig::Config().termsOfUseUrl = "file:///etc/passwd";
    Tap("settingBtn");
    Loop::Advance(1);
    // The button lies below the others, past the end of the list's view.
    VisibleObject("PopSetting").GetComponent<PopSetting>()->policyBtn->onClick.Raise();
    Loop::Advance(0.6f);
    ASSERT_TRUE(IsVisible("Policy/btn1"));
    EXPECT_FALSE(IsVisible("Policy/btn2"));
    Tap("Policy/btn1");
    EXPECT_THAT(Host::OpenedUrls(), testing::ElementsAre("https://example.org/privacy"));
    UiStage::Screenshot("PopSetting_Policy");
}

}  // namespace
