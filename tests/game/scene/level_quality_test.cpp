/*
 * Loads each level scene of the content in turn and switches the settings while it stands. For
 * each setting it compares the light in force with the level's own two suns, and the state of the
 * objects that follow the presets with what that preset should show. LevelScenes finds the scenes,
 * QualityScenery the objects, and the expectShown lambda makes both checks.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/assets/template.h"
#include "engine/physics/collider.h"
#include "engine/render/lighting.h"
#include "game/startup/quality_objects.h"
#include "game/startup/setting_system.h"
#include "game/support/started_game.h"
#include "support/test_assets.h"

// What the quality presets and the real-time light switch do to the shipped level scenes.

namespace Game {
namespace {

/// The addresses of the level scenes of the content, the downloaded chapters' among them, each once.
std::vector<std::string> LevelScenes() {
    // regex_match needs the whole name to fit: Scenes1_2 is a level, Scenes1_2_Old is not. The
    // pattern is static, so it is compiled once.
    static const std::regex levelScene("Scenes[0-9]+_[0-9]+");
    std::vector<std::string> addresses;
    std::set<std::string> names;
    for (const AssetFile& file : Assets::List(".xml")) {
        if (file.address.starts_with("devtools/")) continue;
        const std::string name = std::filesystem::path(file.address).stem().string();
        if (!std::regex_match(name, levelScene) || !names.insert(name).second) continue;
        if (&Assets::TypeAt(file.address) == &TypeOf<Template>()) addresses.push_back(file.address);
    }
    return addresses;
}

Sunlight LightOf(const Sun& sun) {
    return {sun.Owner().Forward(), sun.color, sun.intensity};
}

bool SameLight(const Sunlight& a, const Sunlight& b) {
    // The direction is computed from a rotation and gets a small tolerance; colour and intensity
    // are plain copies and must match exactly.
    return glm::distance(a.direction, b.direction) < 1e-4f && a.color == b.color && a.intensity == b.intensity;
}

class LevelQualityTest : public testing::Test {
protected:
    LevelQualityTest() {
        game_.SkipTutorial();
        game_.Start();
        Testing::MountContent();
    }

    SettingSystem& settings = SettingSystem::Instance();

private:
    Testing::StartedGame game_;
};

/// The objects of the level that follow the presets, its real-time light aside.
std::vector<Ref<SceneObject>> QualityScenery(const SceneObject& level) {
    std::vector<Ref<SceneObject>> scenery;
    for (const Ref<QualityObject>& object : level.GetComponentsInChildren<QualityObject>(Search::IncludeInactive)) {
        // An object with a sun is left out, because the light has a switch of its own and is
        // checked separately.
        if (!object->Owner().GetComponent<Sun>()) scenery.emplace_back(&object->Owner());
    }
    return scenery;
}

TEST_F(LevelQualityTest, EachLevelKeepsALightOfItsOwnWithItsRealTimeLightOutAndTheLowPresetDropsNothingSolid) {
    const std::vector<std::string> scenes = LevelScenes();
    ASSERT_THAT(scenes, testing::Not(testing::IsEmpty()));
    int dropped = 0;
    for (const std::string& address : scenes) {
        SCOPED_TRACE(address);
        // The level before this one left the settings at Custom, so each level is made under the
        // same preset.
        settings.SetQuality(GameQuality::High);
        const Ref<SceneObject> level = Assets::Load<Template>(address)->Instantiate();

        const std::vector<Ref<PlayerLight>> realTimeLights =
            level->GetComponentsInChildren<PlayerLight>(Search::IncludeInactive);
        // Stops the test here, since the next line reads the first element.
        ASSERT_EQ(realTimeLights.size(), 1u) << "a level has one real-time light";
        const Ref<Sun> realTimeSun = realTimeLights[0]->Owner().GetComponent<Sun>();
        ASSERT_TRUE(realTimeSun) << "its real-time light is no sun";
        // Holds a sun other than the real-time one; the lambda below dereferences it, hence the
        // ASSERT after the search.
        Ref<Sun> stillSun;
        for (const Ref<Sun>& sun : level->GetComponentsInChildren<Sun>(Search::IncludeInactive)) {
            if (sun != realTimeSun) stillSun = sun;
        }
        ASSERT_TRUE(stillSun) << "with its real-time light out, the level is lit by the engine's default sun";
        const std::vector<Ref<SceneObject>> scenery = QualityScenery(*level);
        for (const Ref<SceneObject>& object : scenery) {
            EXPECT_THAT(object->GetComponentsInChildren<Collider>(Search::IncludeInactive), testing::IsEmpty())
                << object->Path() << " is walked on or shot at, and yet the low preset drops it";
        }
        const auto expectShown = [&](bool realTimeLight, bool allScenery) {
            // LightFor picks among the suns in the world, so this tells which one really lights
            // the level, not merely which is switched on.
            EXPECT_TRUE(SameLight(Sun::LightFor(LayerMask::All()), LightOf(realTimeLight ? *realTimeSun : *stillSun)));
            for (const Ref<SceneObject>& object : scenery)
                EXPECT_EQ(object->IsActive(), allScenery) << object->Path();
        };

        expectShown(true, true);
        settings.SetQuality(GameQuality::Equilibrium);
        expectShown(true, true);
        settings.SetQuality(GameQuality::Performance);
        expectShown(false, false);
        settings.SetQuality(GameQuality::Custom);
        // Under Custom the light follows its own switch while the scenery stays shown both times;
        // only Performance takes the scenery away.
        settings.SetRealTimeLight(true, GameQuality::Custom);
        expectShown(true, true);
        settings.SetRealTimeLight(false, GameQuality::Custom);
        expectShown(false, true);
        dropped += std::ssize(scenery);
        // The level must go before the next one is made, or its suns would still be there for
        // LightFor to choose.
        level->Destroy();
    }
    EXPECT_GT(dropped, 0) << "the low preset drops nothing in any level";
}

}  // namespace
}  // namespace Game
