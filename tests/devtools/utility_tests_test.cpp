/*
 * Runs the scenes of the utility tests and checks their outcome through the log, the haptic
 * pulses, the audio players or the component's own fields. Tests that press keys go through Load,
 * which lets the scene start and then drops the lines logged so far; tests of what a scene writes
 * while starting load it directly and step the loop once, or those lines would be lost. The fan
 * cases build their objects in code.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "devtools/log_lines.h"
#include "devtools/utility_tests.h"
#include "engine/assets/scene_loader.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/ogg.h"
#include "engine/base/number_text.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/text.h"
#include "engine/core/loop.h"
#include "engine/host/haptics.h"
#include "engine/scene/scene.h"
#include "framework/core/log/game_log.h"
#include "framework/resources/audio/musice.h"
#include "support/player.h"
#include "support/test_assets.h"
#include "support/tones.h"

namespace Game::Devtools {
namespace {

using testing::ElementsAre;
using testing::EndsWith;

/// Loads a test scene, with the log's lines collected.
class UtilityScene : public testing::Test {
protected:
    UtilityScene() { Testing::MountContent(); }

    void Load(std::string_view scene) {
        Engine::Scene::Load(scene);
        Engine::Loop::Advance(0.2F);
        Take();
    }

    std::vector<std::string> Take() { return log_.Take(); }

    Testing::LogLines log_;
};

TEST_F(UtilityScene, TheSortWritesTenKeysLargestFirst) {
    Engine::Scene::Load("SortScene");
    Engine::Loop::Step();
    std::vector<int> keys;
    for (const std::string& line : Take()) {
        // Lines that are no whole number are passed over, so other log output does not count as a
        // key.
        if (const auto key = Engine::ParseInt(line)) keys.push_back(*key);
    }
    ASSERT_EQ(keys.size(), 10U);
    EXPECT_TRUE(std::ranges::is_sorted(keys, std::greater<>()));
}

TEST_F(UtilityScene, TheMixedTextIsSplitIntoItsLettersAndItsDigits) {
    Engine::Scene::Load("RegexScene");
    Engine::Loop::Step();
    // ElementsAre fixes number and order: exactly two lines, the letters first.
    EXPECT_THAT(Take(), ElementsAre(EndsWith("abcdef"), EndsWith("123456")));
}

TEST_F(UtilityScene, BothWaysToANameAreTimed) {
    Torvex::GameLog::SetEnable(true);
    Engine::Scene::Load("EnumCacherScene");
    Engine::Loop::Step();
    // The measured times differ from run to run, so only the labels are compared, the dictionary's
    // first and then reflection's.
    EXPECT_THAT(Take(), ElementsAre(testing::HasSubstr("字典耗时---耗时: "), testing::HasSubstr("反射耗时---耗时: ")));
}

TEST_F(UtilityScene, TheFastFormatterTruncatesToEachNumberOfPlaces) {
    Load("StringFormatScene");
    Testing::PressKey("A");
    // Rounding would give 0.6, 0.57 and 0.568 for the first three, so these values tell the two
    // apart.
    EXPECT_THAT(Take(), ElementsAre(EndsWith("0.5"), EndsWith("0.56"), EndsWith("0.567"), EndsWith("0.5678")));

    Testing::PressKey("B");
    const std::vector<std::string> joins = Take();
    EXPECT_EQ(std::ranges::count_if(joins, [](const std::string& line) { return line.ends_with("args length= 9"); }),
              1000);
}

TEST_F(UtilityScene, ElevenButtonsPlayElevenPulsesAndTheSlidersLabelTheirValues) {
    Load("HapticsScene");
    HapticsTest& test = *Engine::Scene::FindComponent<HapticsTest>();
    // Three different values, so that a mix-up between the sliders shows in the labels or the
    // pulses.
    test.fd->SetValue(0.25F);
    test.pl->SetValue(0.75F);
    test.duration->SetValue(1.5F);
    EXPECT_EQ(test.fdText->GetText(), "幅度：" + Engine::NumberText(0.25F));
    EXPECT_EQ(test.durationText->GetText(), "持续时间：" + Engine::NumberText(1.5F));

    // The record of pulses may already hold some, so the new ones are counted and indexed from
    // here: the ninth button's is at before + 8.
    const size_t before = Engine::Haptics::Played().size();
    ASSERT_EQ(test.buttons.size(), 11U);
    for (const Ref<Engine::Button>& button : test.buttons)
        button->onClick.Raise();
    const auto& played = Engine::Haptics::Played();
    ASSERT_EQ(played.size(), before + 11);
    EXPECT_EQ(played[before].pattern, Engine::HapticPattern::Failure);
    EXPECT_EQ(played[before + 8].pattern, Engine::HapticPattern::Warning);
    // The emphasis pulse carries 0 as its last value although the duration slider stands at 1.5;
    // the constant one takes it.
    EXPECT_EQ(played[before + 9], (Engine::HapticPulse{Engine::HapticPattern::Emphasis, 0.25F, 0.75F, 0}));
    EXPECT_EQ(played[before + 10], (Engine::HapticPulse{Engine::HapticPattern::Constant, 0.25F, 0.75F, 1.5F}));
}

TEST_F(UtilityScene, TheAudioKeyLoopsBothSoundsAndLeavesTheMusicSilentAtHalfVolume) {
    Testing::MountAssets({{"M4_Fire.ogg", Engine::EncodeOgg(Testing::Tone(0.5F))},
                          {"M4_Reload.ogg", Engine::EncodeOgg(Testing::Tone(0.5F))},
                          {"RPG_Fire.ogg", Engine::EncodeOgg(Testing::Tone(0.5F))}});
    Load("AudioKitScene");
    Testing::PressKey("A");
    Engine::Loop::Advance(1);

    const Ptr<Torvex::Musice> music = Engine::Scene::FindComponent<AudioKitTest>()->musice;
    ASSERT_TRUE(music);
    EXPECT_EQ(music->name(), "M4_Fire");
    EXPECT_FLOAT_EQ(music->Volume(), 0.5F);
    EXPECT_FALSE(music->audioSource()->IsPlaying());
    // Counts the players that are both playing and set to loop, so the silent music does not add
    // to the two sounds.
    int looping = 0;
    // The players live below the audio kit's home, which the scene's search leaves out.
    for (const Ref<Engine::AudioSource>& source :
         Engine::Scene::FindComponents<Engine::AudioSource>(Engine::Search::IncludeInactive))
        looping += source->IsPlaying() && source->loop ? 1 : 0;
    EXPECT_EQ(looping, 2);
}

struct Fan {
    int count;
    float angle;
    std::vector<Engine::Vector3> expected;
};

class MathFan : public testing::TestWithParam<Fan> {};

// The way from center to target is (0, 0, 2), of length 2. With count 2 and angle 90 it is turned
// left by 90 and 180 degrees, then right by 90 and 180, giving four entries; count 0 gives none,
// and angle 0 with count 3 gives six unturned ones.
TEST_P(MathFan, TurnsTheWayToTheLeftAndThenToTheRight) {
    const Fan& fan = GetParam();
    const Ref<Engine::SceneObject> center = Engine::SceneObject::Create("center");
    const Ref<Engine::SceneObject> target = Engine::SceneObject::Create("target");
    center->SetPosition({1, 0, 1});
    target->SetPosition({1, 0, 3});
    const Ref<MathTest> test = Engine::SceneObject::Create("MathTest")->AddComponent<MathTest>();
    test->center = center;
    test->target = target;
    test->count = fan.count;
    test->angle = fan.angle;
    // The fields are set before this first step, in which the component works out its results from
    // them.
    Engine::Loop::Step();

    EXPECT_FLOAT_EQ(test->dis, 2);
    EXPECT_EQ(test->baseDir, Engine::Vector3(0, 0, 2));
    ASSERT_EQ(test->lists.size(), fan.expected.size());
    for (size_t i = 0; i < fan.expected.size(); ++i) {
        // A quarter turn's cosine is not exactly 0 in floats, hence the tolerance.
        EXPECT_NEAR(test->lists[i].x, fan.expected[i].x, 1e-4) << i;
        EXPECT_NEAR(test->lists[i].y, fan.expected[i].y, 1e-4) << i;
        EXPECT_NEAR(test->lists[i].z, fan.expected[i].z, 1e-4) << i;
    }
}

// Turning +z about the vertical by a positive angle leans it towards +x.
INSTANTIATE_TEST_SUITE_P(Fans, MathFan,
                         testing::Values(Fan{2, 90, {{-2, 0, 0}, {0, 0, -2}, {2, 0, 0}, {0, 0, -2}}}, Fan{0, 30, {}},
                                         Fan{3, 0, std::vector<Engine::Vector3>(6, {0, 0, 2})}));

}  // namespace
}  // namespace Game::Devtools
