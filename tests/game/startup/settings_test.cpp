/*
 * Checks the stored settings and the audio that obeys them, on a scripted device with the assets
 * mounted. SettingsTest initializes the shared SettingSystem in its constructor, and GameAudioTest
 * derives from it, so the settings are ready before the audio tables are written and loaded. The
 * tests change settings or play sounds, then look at the graphics settings, the pooled sounds or
 * the audio sources. A restart is imitated by calling Init again on the same instance, which reads
 * the JSON files anew.
 */
#include <gmock/gmock.h>

#include "engine/assets/assets.h"
#include "engine/assets/template.h"
#include "engine/audio/audio_source.h"
#include "engine/canvas/text.h"
#include "engine/core/loop.h"
#include "engine/host/host.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/render/graphics.h"
#include "engine/render/lighting.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/resources/audio/sound.h"
#include "framework/resources/file_path_util.h"
#include "game/battle/battle_mediation.h"
#include "game/startup/audio_system.h"
#include "game/startup/frame_drivers.h"
#include "game/startup/setting_system.h"
#include "game/support/scripted_device.h"
#include "support/expected_errors.h"

namespace Game {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

class SettingsTest : public testing::Test {
protected:
    SettingsTest() {
        Assets::Mount(Paths::PackageDir() / "assets");
        Testing::ScriptedDevice::Start();
        settings.Init(nullptr);
    }

    static void WriteRes(const std::string& name, std::string_view text) {
        Files::Write(FilePathUtil::PersistentDataPath4Res() + name, text);
    }

    SettingSystem& settings = SettingSystem::Instance();
};

TEST_F(SettingsTest, TheFirstPresetFollowsTheDevice) {
    // The first row meets both limits exactly. Taking 10 off either the megahertz or the megabytes
    // drops the preset to Performance, so both values have to reach their limit.
    for (const auto& [megahertz, megabytes, preset] : {std::tuple(2200, 3072, GameQuality::Equilibrium),
                                                       {2190, 3072, GameQuality::Performance},
                                                       {2200, 3062, GameQuality::Performance}}) {
        Host::Facts().processorMegahertz = megahertz;
        Host::Facts().memoryMegabytes = megabytes;
        EXPECT_EQ(GameSettingData::Default().curGameQualityType, preset);
    }
}

TEST_F(SettingsTest, PresetsReachTheRendererAndTheObjectsThatFollowThem) {
    // The object is made before the first SetQuality, because it has to follow changes that come
    // while it is alive.
    const Ref<SceneObject> sparks = Template::FromText(R"(<QualityObject gameQuality="High"/>)")->Instantiate();
    const GraphicsSettings& graphics = Graphics::Settings();
    // Reads the values anew at each call, so one lambda serves both presets.
    // PostEffects::Current() is asked again too, and no earlier instance is kept.
    const auto state = [&] {
        return std::tuple(graphics.renderScale, graphics.antiAliasing, graphics.textureMipLimit,
                          graphics.targetFrameRate, PostEffects::Current()->bloom, sparks->IsActive());
    };
    settings.SetQuality(GameQuality::High);
    EXPECT_EQ(state(), std::tuple(1.f, 2, 0, 60, true, true));
    settings.SetQuality(GameQuality::Performance);
    // 480 lines out of 1080 give a scale of about 0.444. The tuple compares floats exactly, so the
    // preset must arrive at the same quotient.
    EXPECT_EQ(state(), std::tuple(480.f / 1080, 0, 2, 30, false, false));
}

TEST_F(SettingsTest, WhatWasSavedLastSurvivesARestart) {
    settings.SetQuality(GameQuality::Custom);
    // Saves 36 times, from 10 to 45, without a step of the loop in between. The last value has to
    // win, whatever becomes of the earlier saves.
    for (int fps = 10; fps <= 45; ++fps) {
        settings.SetFPS(fps, GameQuality::Custom);
        settings.SaveSetting();
    }
    // This change comes after the last SaveSetting, so the second Init must bring back Auto and
    // not Hand.
    settings.SetShootType(ShootType::Hand);
    Loop::Step();

    settings.Init(nullptr);
    EXPECT_EQ(settings.settingData.curGameQualityType, GameQuality::Custom);
    EXPECT_EQ(settings.settingData.fps, 45);
    EXPECT_EQ(settings.settingData.shootType, ShootType::Auto);
}

TEST_F(SettingsTest, AValueOutOfRangeResetsThem) {
    // The JSON itself is well formed, so only a check of the value can refuse the 9.
    WriteRes("SettingDataJson.json", R"({"curGameQualityType":9})");
    settings.Init(nullptr);
    EXPECT_EQ(settings.settingData.curGameQualityType, GameQuality::Equilibrium);
}

class GameAudioTest : public SettingsTest {
protected:
    GameAudioTest() {
        // Both tables must lie on disk before AudioSystem::Init. The key of a list is the type of
        // the sounds in it, and `count` is how many copies of a sound may play at once.
        WriteRes("AudioData.json", R"({"BG":["music_calm","music_boss"],"BattleSound":["explosion"]})");
        WriteRes("SoundPlayConfig.json", R"([{"name":"explosion","count":2}])");
        AudioSystem::Init();
        GameUpdater::Instance();
    }
};

TEST_F(GameAudioTest, ASoundAtItsLimitReplacesItsOldestCopy) {
    // The x position marks each copy. With a limit of 2, the third play at x = 3 takes the place
    // of the one at x = 1, which leaves 2 and 3 in the pool's list, in that order.
    for (const float x : {1.f, 2.f, 3.f}) {
        AudioSystem::PlayAudio("explosion", Vector3(x, 0, 0));
    }
    std::vector<float> places;
    for (const Ref<Sound>& sound : PoolableUtil::GetPoolList<Sound>()) {
        places.push_back(sound->gameObject()->Position().x);
    }
    EXPECT_THAT(places, testing::ElementsAre(2, 3));
}

TEST_F(GameAudioTest, ASecondInitReadsTheTablesAfreshAndAResetForgetsThem) {
    AudioSystem::PlayMusic(MusicType::Scene, "music_calm");
    // The new table moves "explosion" to another type and leaves "music_calm" out, so tables
    // merged with the old ones would show. `minDis` is given as text and must still be read as the
    // number 5.
    WriteRes("AudioData.json", R"({"UISound":["explosion"]})");
    WriteRes("SoundPlayConfig.json", R"([{"name":"explosion","count":3,"minDis":"5"}])");
    AudioSystem::Init();
    EXPECT_EQ(AudioSystem::GetAudioTypeByName("explosion"), "UISound");
    EXPECT_EQ(AudioSystem::GetAudioTypeByName("music_calm"), "");
    EXPECT_EQ(AudioSystem::GetMaxSound("explosion"), 3);
    EXPECT_EQ(AudioSystem::GetDis("explosion").minDis, 5);

    // The scene track outlives the second Init. Without this check, the last expectation could
    // pass on a track that was never there.
    ASSERT_TRUE(AudioSystem::sceneMusice);
    AudioSystem::Reset();
    EXPECT_EQ(AudioSystem::GetAudioTypeByName("explosion"), "");
    // A sound without an entry has a limit of 1, not 0.
    EXPECT_EQ(AudioSystem::GetMaxSound("explosion"), 1);
    EXPECT_FALSE(AudioSystem::PlayAudio("explosion"));
    EXPECT_FALSE(AudioSystem::sceneMusice);
}

TEST_F(GameAudioTest, TheVolumeIsTheSmallerSettingAndOnlyTheChannelSwitchSilencesASound) {
    // Main is switched off at 0.5 and BattleSound is on at 0.8. The sound still plays, at the
    // smaller 0.5, and falls silent only when its own channel is switched off.
    settings.SetAudio(AudioType::Main, false, 0.5f);
    settings.SetAudio(AudioType::BattleSound, true, 0.8f);
    EXPECT_EQ(AudioSystem::PlayAudio("explosion")->Volume(), 0.5f);
    settings.SetAudio(AudioType::BattleSound, false, 0.8f);
    EXPECT_FALSE(AudioSystem::PlayAudio("explosion"));
}

TEST_F(GameAudioTest, AnUnknownSoundIsAnErrorThatNamesItAndWhoAskedForIt) {
    Testing::ExpectedErrors errors;
    const Ref<SceneObject> caller = Template::FromText("<Text name='caller'/>")->Instantiate();
    // Binding to the Text component makes it the owner of the call, which is how the error can
    // name "Text on caller". The direct call below has no owner, so its error must not say "asked
    // by".
    const Callback<void()> play =
        Bind(caller->GetComponent<Text>().Get(), [] { AudioSystem::PlayAudio("us_missing"); });
    play();
    EXPECT_FALSE(AudioSystem::PlayAudio("unknown"));
    EXPECT_THAT(errors.Take(),
                testing::ElementsAre(AllOf(HasSubstr("us_missing"), HasSubstr("asked by"), HasSubstr("Text on caller")),
                                     AllOf(HasSubstr("unknown"), Not(HasSubstr("asked by")))));
}

TEST_F(GameAudioTest, MusicFadesOutThenInAndStaysMuted) {
    settings.SetAudio(AudioType::BG, false, 1);
    AudioSystem::PlayMusic(MusicType::BG, "music_calm");
    // Two seconds bring the first track up before the change, so the low volume measured next
    // comes from fading out and not from fading in.
    Loop::Advance(2);
    AudioSystem::PlayMusic(MusicType::BG, "music_boss");
    Loop::Advance(0.3f);
    EXPECT_EQ(AudioSystem::bgMusice->name(), "music_calm");
    EXPECT_LT(AudioSystem::bgMusice->audioSource()->volume, 0.5f);

    // This makes 0.8 seconds since the change. A volume near 0.3 fits a fade-out of half a second
    // followed by a fade-in over a whole one. The fade moves the volume although the channel is
    // muted.
    Loop::Advance(0.5f);
    EXPECT_EQ(AudioSystem::bgMusice->name(), "music_boss");
    EXPECT_NEAR(AudioSystem::bgMusice->audioSource()->volume, 0.3f, 0.05f);
    EXPECT_TRUE(AudioSystem::bgMusice->audioSource()->mute);
}

TEST_F(GameAudioTest, NoSceneTrackFollowsOnceTheBattleHasEnded) {
    AudioSystem::PlayMusic(MusicType::Scene, "music_calm");
    AudioSystem::PlayMusic(MusicType::Scene, "music_boss");
    // The battle ends while the second track still waits for the first to fade, so a second later
    // nothing may be playing.
    BattleMediation::isGameEnd = true;
    Loop::Advance(1);
    EXPECT_FALSE(AudioSystem::sceneMusice->isPlaying());
}

}  // namespace
}  // namespace Game
