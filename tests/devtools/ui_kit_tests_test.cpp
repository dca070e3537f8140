/*
 * Loads the UI kit's scenes by name, presses keys or drags as a player would, and checks what the
 * components, the preferences, the clock and the log hold afterwards. The fixture mounts the
 * content before a test's body runs, and its loading step also runs the loop for half a second, so
 * the checks meet a scene that has started. The data folder flag and the time scale outlast a
 * scene and are put back by the fixture, while the language is put back by the test that changes
 * it.
 */
#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "devtools/dev_mode.h"
#include "devtools/log_lines.h"
#include "devtools/ui_kit_tests.h"
#include "engine/animation/tween_animation.h"
#include "engine/assets/scene_loader.h"
#include "engine/base/math.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/controls/toggle.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/clock.h"
#include "engine/core/loop.h"
#include "engine/io/preferences.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "framework/core/log/game_log.h"
#include "framework/ui/effects/blur.h"
#include "framework/ui/localization/localization_mgr.h"
#include "support/player.h"
#include "support/test_assets.h"
#include "ui/settings/pop_setting.h"

namespace Game::Devtools {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::EndsWith;
using testing::HasSubstr;

/// Loads a test scene of the UI kit, with the log's lines collected.
class UiKitScene : public testing::Test {
protected:
    UiKitScene() { Testing::MountContent(); }
    // Runs after a failed ASSERT too, which only leaves the test's body. Two tests end with the
    // flag set and the effect test ends with the clock stopped at 0, which would carry over to the
    // next test in the process.
    ~UiKitScene() override {
        SetOwnDataFolder(false);
        Engine::Clock::SetTimeScale(1);
    }

    void Load(std::string_view scene) {
        Engine::Scene::Load(scene);
        Engine::Loop::Advance(0.5F);
    }

    // Dropping the result just before an action leaves the next call with the lines of that action
    // alone.
    std::vector<std::string> Take() { return log_.Take(); }

    // As a member it is built before the constructor's body mounts the content and destroyed after
    // the destructor's body, so it covers both.
    Testing::LogLines log_;
};

/// The scenes that bring up systems and have nothing more to show start cleanly: an error in the log fails the test.
class StartingScene : public UiKitScene, public testing::WithParamInterface<const char*> {};

TEST_P(StartingScene, StartsItsSystemsWithoutAnError) {
    Load(GetParam());
    Engine::Loop::Advance(1);
}

INSTANTIATE_TEST_SUITE_P(Scenes, StartingScene,
                         testing::Values("UITestScene", "PopUIScene", "UICustomTransitionScene", "MButtonExampleScene",
                                         "MFPSExampleScene"));

class WipingScene : public UiKitScene, public testing::WithParamInterface<const char*> {};

TEST_P(WipingScene, IsRefusedOnThePlayersOwnDataAndKeepsThePreferences) {
    // Written before the load, because GuideScene would clear the preferences as it starts, while
    // UICustomLayoutScene does so on key A; the one body covers both.
    Engine::Preferences::SetInt("kept", 1);
    Load(GetParam());
    Testing::PressKey("A");
    Engine::Loop::Advance(1);
    EXPECT_TRUE(Engine::Preferences::HasKey("kept"));
    EXPECT_THAT(Take(), Contains(HasSubstr("runs only on a data folder of its own: start it with --data-dir")));
}

INSTANTIATE_TEST_SUITE_P(Scenes, WipingScene, testing::Values("UICustomLayoutScene", "GuideScene"));

TEST_F(UiKitScene, TheLayoutsKeyDeletesEveryPreferenceOnADataFolderOfItsOwn) {
    SetOwnDataFolder(true);
    Load("UICustomLayoutScene");
    Engine::Loop::Advance(1);
    // Written only after the scene has run, so that the key press alone can account for its loss.
    Engine::Preferences::SetInt("kept", 1);
    Testing::PressKey("A");
    EXPECT_FALSE(Engine::Preferences::HasKey("kept"));
}

TEST_F(UiKitScene, TheGuidesLoadOnEmptyPreferencesOnADataFolderOfItsOwn) {
    // Has to come before Load, as the scene clears the preferences while starting, with no key
    // pressed.
    SetOwnDataFolder(true);
    Engine::Preferences::SetInt("kept", 1);
    Load("GuideScene");
    Engine::Loop::Advance(1);
    EXPECT_FALSE(Engine::Preferences::HasKey("kept"));
}

TEST_F(UiKitScene, TheKeysTurnOnTheNamedToggleAndANameThatNoneCarriesTurnsAllOff) {
    Load("ToggleScene");
    ToggleTest& test = *Engine::Scene::FindComponent<ToggleTest>();
    const auto isOn = [](std::string_view name) {
        return Engine::Scene::Find(std::string("toggleGroup/") + std::string(name))
            ->GetComponent<Engine::Toggle>()
            ->IsOn();
    };
    Testing::PressKey("A");
    EXPECT_TRUE(isOn("On"));
    EXPECT_FALSE(isOn("Off"));
    Testing::PressKey("B");
    EXPECT_FALSE(isOn("On"));
    EXPECT_TRUE(isOn("Off"));
    // The name this key passes belongs to no toggle, so the group ends with none on instead of
    // keeping the last one.
    Testing::PressKey("C");
    EXPECT_FALSE(isOn("On"));
    EXPECT_FALSE(isOn("Off"));

    Take();
    test.Test("On");
    EXPECT_THAT(Take(), Contains(EndsWith("ShockGroup中的On打开了")));
}

TEST_F(UiKitScene, GreyingStartsGreyAndTheKeysTakeItAwayAndBringItBack) {
    Load("UIGreyScene");
    const Ref<Engine::SceneObject> card = Engine::Scene::FindComponent<UIGreyTest>()->go;
    const auto greys = [&] {
        std::vector<bool> grey;
        for (const Ref<Engine::Graphic>& graphic : card->GetComponentsInChildren<Engine::Graphic>())
            grey.push_back(graphic->grey);
        return grey;
    };
    // Each also holds for an empty list, so a card without graphics would pass; at least five are
    // asked for first.
    ASSERT_GT(greys().size(), 4U);
    EXPECT_THAT(greys(), testing::Each(true));
    Testing::PressKey("A");
    EXPECT_THAT(greys(), testing::Each(false));
    Testing::PressKey("B");
    EXPECT_THAT(greys(), testing::Each(true));
}

TEST_F(UiKitScene, TheBlurCanvasTakesTheScenesCameraAndTheKeysHideAndShowTheBlurredCard) {
    Load("UIBlurScene");
    const UIBlurTest& test = *Engine::Scene::FindComponent<UIBlurTest>();
    EXPECT_EQ(Torvex::BlurUIManager::Instance().worldCamera, test.camera);
    Testing::PressKey("A");
    EXPECT_FALSE(test.blurUI->Owner().IsActive());
    Testing::PressKey("B");
    EXPECT_TRUE(test.blurUI->Owner().IsActive());
}

TEST_F(UiKitScene, TheEffectLoopsOnTheButtonAndTheKeysStopAndSlowTheClock) {
    Load("UIEffectScene");
    Testing::PressKey("A");
    // Two seconds at the normal time scale come before the keys that slow the clock; an effect
    // still active after them has not ended by itself.
    Engine::Loop::Advance(2);
    const Ref<Engine::SceneObject> button = Engine::Scene::Find("UIRoot/Normal/Panel/Button");
    const Ref<Engine::SceneObject> effect = button->Find("EFF1");
    ASSERT_TRUE(effect);
    EXPECT_TRUE(effect->IsActive());

    Testing::PressKey("C");
    EXPECT_FLOAT_EQ(Engine::Clock::TimeScale(), 0.2F);
    Testing::PressKey("B");
    EXPECT_FLOAT_EQ(Engine::Clock::TimeScale(), 0);
}

TEST_F(UiKitScene, TheTweenKeyTurnsTheCardFiveTimesAsFast) {
    Load("TweenerScene");
    const Engine::SceneObject& card = *Engine::Scene::Find("card");
    // Measures the turn in degrees over 0.2 seconds. The angle between two rotations is at most
    // 180, so the interval must stay short: 18 degrees slow is 90 fast, but over 0.5 seconds the
    // fast 225 would read as 135.
    const auto turn = [&] {
        const Engine::Quaternion before = card.LocalRotation();
        Engine::Loop::Advance(0.2F);
        return Engine::Angle(before, card.LocalRotation());
    };
    const float slow = turn();
    Testing::PressKey("A");
    const float fast = turn();
    EXPECT_NEAR(slow, 18, 2);
    EXPECT_NEAR(fast, 5 * slow, 5);
}

TEST_F(UiKitScene, TheTextsFollowTheLanguageAndTheKeysSwitchToEnglishAndBindTheHeading) {
    // Set before the load, so the first texts already come out in Russian.
    Torvex::LocalizationMgr::SetLanguage(Torvex::LanguageType::Russian);
    Load("LocalizationScene");
    Engine::Loop::Advance(0.5F);
    const LocalizationTest& test = *Engine::Scene::FindComponent<LocalizationTest>();
    EXPECT_EQ(test.text->GetText(), "Добро пожаловать, боец");
    EXPECT_EQ(test.text2->GetText(), "Перезарядка");

    Testing::PressKey("B");
    EXPECT_EQ(test.text->GetText(), "Welcome, soldier");
    EXPECT_EQ(test.text1->GetText(), "Mission complete");
    EXPECT_EQ(test.text2->GetText(), "Reload");

    Testing::PressKey("C");
    EXPECT_EQ(test.Owner().GetComponent<Engine::Text>()->GetText(), "Welcome, soldier");
    Torvex::LocalizationMgr::SetLanguage(Torvex::LanguageType::English);
}

TEST_F(UiKitScene, TheStickLogsItsReportsAndWalksTheHeroTheWayItPoints) {
    // The reports go through the game log, so it is switched on before the scene loads.
    Torvex::GameLog::SetEnable(true);
    Load("MCtrlExampleScene");
    const Ref<Engine::SceneObject> hero = Engine::Scene::FindComponent<MCtrlExample>()->hero;
    const Engine::Vector3 start = hero->Position();
    Take();
    Testing::Drag("ctrl", {120, 0});
    const std::vector<std::string> lines = Take();
    EXPECT_THAT(lines, Contains(EndsWith("开始控制")));
    // A substring match lets further decimals follow, so 0.83 passes for arg0 as well.
    EXPECT_THAT(lines, Contains(AllOf(HasSubstr("arg0=0.8"), HasSubstr(",arg1=0.5"), EndsWith(",arg2=False"))));
    EXPECT_THAT(lines, Contains(EndsWith("停止控制")));
    // Pushed right and up from the stick's centre, it walks along the world's x axis more than along its z axis.
    const Engine::Vector3 walked = hero->Position() - start;
    EXPECT_GT(walked.x, 0.5F);
    EXPECT_GT(walked.z, 0.2F);
    EXPECT_GT(walked.x, walked.z);
    EXPECT_FLOAT_EQ(walked.y, 0);
}

TEST_F(UiKitScene, TheDragAreaLogsWhereADragBeginsGoesAndEnds) {
    Torvex::GameLog::SetEnable(true);
    Load("MDragExampleScene");
    Take();
    Testing::Drag("mDrag", {300, 0});
    const std::vector<std::string> lines = Take();
    // Only the text up to the bracket is compared, which leaves the positions free.
    EXPECT_THAT(lines, Contains(HasSubstr("begin:(")));
    EXPECT_THAT(lines, Contains(HasSubstr("dragging:(")));
    EXPECT_THAT(lines, Contains(HasSubstr("end:(")));
}

TEST_F(UiKitScene, TheCamerasPictureIsShownThroughARenderTextureOf2048Pixels) {
    Load("MemoryScene");
    const Ptr<Engine::Texture>& texture = Engine::Scene::FindComponent<MemoryTest>()->rawImage->texture;
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 2048);
    EXPECT_EQ(texture->Height(), 2048);
}

// Needs no fixture, since the trigger is built directly, without a scene.
TEST(GuideTriggerTest, FailsWhenTheGuidesSetItUpOrLetItGo) {
    GuideTriggerTest trigger;
    EXPECT_THROW(trigger.Init("1"), std::logic_error);
    EXPECT_THROW(trigger.Dispose(), std::logic_error);
}

}  // namespace
}  // namespace Game::Devtools
