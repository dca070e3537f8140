/*
 * Cross-checks the placed eggs with three other sources: their GameEggData rows, the story levels
 * and the achievements. PlacedEggs reads the scene templates, StoryChaptersByScene joins level
 * rows to level files, and the two meet on the scene's name. The first test walks from eggs to
 * rows, then from rows to eggs, and last compares the counts with the achievements. The second
 * test makes a single egg anew in different modes, before and after the player has found it.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/assets/template.h"
#include "engine/base/text.h"
#include "engine/core/format.h"
#include "engine/io/files.h"
#include "engine/io/json_binding.h"
#include "framework/core/text/splite_key.h"
#include "framework/core/text/type_cast_ex.h"
#include "game/battle/level/level_info.h"
#include "game/data/config/battle_data.h"
#include "game/data/config/level_data.h"
#include "game/data/config/task_data.h"
#include "game/data/data_system.h"
#include "game/data/player/player_battle_data.h"
#include "game/modes/battle_mode_system.h"
#include "game/scene/triggers/reward_triggers.h"
#include "game/support/started_game.h"
#include "support/test_assets.h"

// The hidden eggs that the shipped scenes place, against their rows and the achievements that count them. The packer
// checks that ids exist; these are the rules between the scenes and the rows that it cannot see.

namespace Game {
namespace {

// The item belongs to the template's prototype, so an egg is read as the scene file states it,
// without a battle or an instance.
struct PlacedEgg {
    std::string scene;
    Ref<SceneTriggerItem_ItemReward> item;
};

/// Every egg in the scenes of the content, the downloaded chapters' among them. A scene that is mounted twice, packed
/// and as it stands in content/, counts once.
std::vector<PlacedEgg> PlacedEggs() {
    std::vector<PlacedEgg> eggs;
    std::set<std::string> scenes;
    for (const AssetFile& file : Assets::List(".xml")) {
        if (file.address.find("scenes/") == std::string::npos) continue;
        // Types are compared by the identity of their type objects. An .xml of another type is
        // left out before it could be loaded as a template.
        if (&Assets::TypeAt(file.address) != &TypeOf<Template>()) continue;
        const std::string scene = std::filesystem::path(file.address).stem().string();
        // insert reports false for a name already seen, so the first file listed wins. The name is
        // taken only after the type check, so a file that is no template cannot use it up.
        if (!scenes.insert(scene).second) continue;
        const Ptr<Template> shipped = Assets::Load<Template>(file.address);
        // Inactive objects are searched too, or an egg that a scene keeps switched off would go
        // uncounted.
        for (const Ref<SceneTriggerItem_ItemReward>& item :
             shipped->Prototype().GetComponentsInChildren<SceneTriggerItem_ItemReward>(Search::IncludeInactive)) {
            eggs.push_back({scene, item});
        }
    }
    return eggs;
}

/// The level files of the content, the downloaded chapters' among them, by name.
std::map<std::string, std::filesystem::path> LevelFiles() {
    std::map<std::string, std::filesystem::path> files;
    for (const AssetFile& file : Assets::List(".json")) {
        const std::string name = file.path.stem().string();
        // A later file of the same name replaces the earlier one, so of two mounted copies the
        // last listed is read.
        if (name.starts_with("level_")) files[name] = file.path;
    }
    return files;
}

/// The chapters whose story levels are played in each scene.
std::map<std::string, std::set<int>> StoryChaptersByScene() {
    const std::map<std::string, std::filesystem::path> files = LevelFiles();
    std::map<std::string, std::set<int>> chapters;
    for (const Ptr<LevelData>& level : DataSystem::GetConfigTable<LevelData>()->All()) {
        if (level->mode != BattleMode::BattleMode_Main) continue;
        // The row's id gives the file's name, so level 101 is looked up as level_101. A row
        // without a file is skipped.
        const std::string name = Format("level_{0}", level->ID);
        const auto file = files.find(name);
        if (file == files.end()) continue;
        LevelInfo info;
        // A member that LevelInfo does not know is refused, so a misspelt name in a level file is
        // not passed over in silence.
        FromJson(Json::Parse(Files::ReadText(file->second), name), info, UnknownMembers::Refuse);
        // The enum's name has to equal the stem of the scene's file, because the test looks
        // chapters up by that stem. The set keeps a chapter once, however many of its levels share
        // the scene.
        chapters[std::string(EnumName(info.sceneName))].insert(level->chapter);
    }
    return chapters;
}

// Gives null when no row has the id; callers must check before they read it.
Ptr<GameEggData> RowOf(int gameEggId) {
    return DataSystem::GetConfigTable<GameEggData>()->Where(
        [&](const GameEggData& row) { return row.gameEggId == gameEggId; });
}

TEST(HiddenEggsTest, EachChapterHidesInItsStoryScenesTheEggsThatItsAchievementsCount) {
    Testing::StartedGame game;
    game.Start();
    Testing::MountContent();
    const std::map<std::string, std::set<int>> storyChapters = StoryChaptersByScene();

    // Sets of ids, so an egg that is placed twice counts once towards its chapter.
    std::map<int, std::set<int>> countedByChapter;
    std::set<int> placed;
    for (const PlacedEgg& egg : PlacedEggs()) {
        const int id = egg.item->gameEggId;
        SCOPED_TRACE(testing::Message() << egg.scene << ": egg " << id);
        placed.insert(id);
        const Ptr<GameEggData> row = RowOf(id);
        ASSERT_TRUE(row) << "it has no GameEggData row";
        EXPECT_THAT(egg.item->showMode, testing::Contains(BattleMode::BattleMode_Main)) << "the story never shows it";
        const auto chapters = storyChapters.find(egg.scene);
        ASSERT_NE(chapters, storyChapters.end()) << "no story level is played in its scene";
        // The list must be exactly the row's chapter: a scene played in two chapters fails as
        // well.
        EXPECT_THAT(chapters->second, testing::ElementsAre(row->chapter)) << "its scene is of another chapter";
        // Rows of other types must still be placed, but they do not count towards the
        // achievements.
        if (row->type == GameEggType::Egg) countedByChapter[row->chapter].insert(id);
    }

    for (const Ptr<GameEggData>& row : DataSystem::GetConfigTable<GameEggData>()->All()) {
        EXPECT_TRUE(placed.contains(row->gameEggId)) << "egg " << row->gameEggId << " is in no scene";
    }
    int achievements = 0;
    for (const Ptr<AchievementData>& achievement : DataSystem::GetConfigTable<AchievementData>()->All()) {
        if (achievement->subType != AchievementSubType::AchievementGetGameEgg || achievement->isAbandon) continue;
        ++achievements;
        const std::vector<std::string> args = Split(achievement->args, SpliteKey::splite1);
        ASSERT_EQ(args.size(), 2u) << achievement->ID;
        const int chapter = TypeCastEx::ToInt(args[0]);
        // The args are a chapter and a number: 2 and 5 ask for at least five different eggs in
        // chapter 2. A chapter without eggs gets an empty set here and counts as 0.
        EXPECT_GE(std::ssize(countedByChapter[chapter]), TypeCastEx::ToInt(args[1]))
            << "achievement " << achievement->ID << " counts more eggs than chapter " << chapter << " hides";
    }
    // Without a single achievement the loop above would pass while checking nothing.
    EXPECT_GT(achievements, 0);
}

/// The shipped egg as a scene places it, made anew in the mode that is current.
Ref<SceneObject> PlaceShippedEgg(BattleMode mode) {
    // The mode has to be set before the egg is made, because the egg settles whether it shows as
    // it comes to life.
    BattleModeSystem::Instance().SetBattleMode(mode, HardMode::Easy);
    return Assets::Load<Template>("PlacedEgg")->Instantiate();
}

TEST(HiddenEggsTest, TheShippedEggShowsInTheStorysBattlesAloneAndStandsOpenedOnceFound) {
    Testing::StartedGame game;
    game.Start();
    Testing::MountAssets({{"PlacedEgg.xml", R"(<GameEgg egg="101"/>)"}});

    EXPECT_FALSE(PlaceShippedEgg(BattleMode::BattleMode_Conquer)->IsActive());
    EXPECT_FALSE(PlaceShippedEgg(BattleMode::BattleMode_Tower)->IsActive());
    const Ref<SceneObject> closed = PlaceShippedEgg(BattleMode::BattleMode_Main);
    EXPECT_TRUE(closed->IsActive());
    EXPECT_TRUE(closed->Find("closed")->IsActive());
    EXPECT_TRUE(closed->Find("glow")->IsActive());
    EXPECT_FALSE(closed->Find("opened")->IsActive());

    const auto found = New<PlayerGameEggData>();
    found->gameEggId = 101;
    DataSystem::GetPlayerTable<PlayerGameEggData>()->Insert(found);
    // A new egg is made, since the record of the find is read when an egg is created; the closed
    // one stays as it was.
    const Ref<SceneObject> opened = PlaceShippedEgg(BattleMode::BattleMode_Main);
    EXPECT_TRUE(opened->IsActive());
    EXPECT_FALSE(opened->Find("closed")->IsActive());
    EXPECT_FALSE(opened->Find("glow")->IsActive());
    EXPECT_TRUE(opened->Find("opened")->IsActive());
    // The mode system is shared by the whole process, so the mode set here is cleared for the
    // tests that follow.
    BattleModeSystem::Instance().curBattleMode = nullptr;
}

}  // namespace
}  // namespace Game
