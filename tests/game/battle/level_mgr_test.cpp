/*
 * Mounts small JSON levels as assets and reads them back through LevelMgr::GetLevelInfo, where the
 * id asked for picks the file name. One test follows a good level through parsing, a repeated
 * lookup, the walk with NextNode and the rewind with Restart. The other asks for levels that must
 * be refused and checks what each lookup reports.
 */
#include "game/battle/level/level_mgr.h"

#include <gmock/gmock.h>

#include "game/battle/level/level_text.h"
#include "support/expected_errors.h"
#include "support/test_assets.h"

namespace Game {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(LevelFileTest, IsReadOnceAndWalkedNodeByNode) {
    Testing::MountAssets({{"level_7.json", R"({"ID": 7, "sceneName": 1, "nodeDatas": [
        {"nodeID": 0, "roleBronPos": "1#2#3_0#90", "monsterWaveDatas": [{"monsters": [
            {"model": 37, "eventRecivers": [{"eventID": "Wake", "eventResponses": [{"responseID": 1}]}]},
            {"model": "NPC_Klok"}]}]},
        {"nodeID": 1}]})"}});

    const Ptr<LevelInfo> level = LevelMgr::GetLevelInfo(7);
    ASSERT_TRUE(level);
    // The second lookup must hand back the same object, so callers share the position that
    // NextNode moves on.
    EXPECT_EQ(LevelMgr::GetLevelInfo(7), level);

    const Ptr<NodeInfo> first = level->NextNode();
    // The underscore parts position from angles: 1#2#3 gives (1, 2, 3), and the lone 90 becomes
    // the turn about y.
    EXPECT_EQ(LevelText::ToPose(first->roleBronPos).position, Vector3(1, 2, 3));
    EXPECT_EQ(LevelText::ToPose(first->roleBronPos).angles, Vector3(0, 90, 0));
    // Two monsters are listed, but the one whose model is NPC_Klok is not counted.
    EXPECT_EQ(first->CountedMonsters(), 1);

    MonsterInfo& redSlime = *first->monsterWaveDatas[0]->monsters[0];
    redSlime.InitBT();
    EXPECT_EQ(redSlime.defaultBT, "BT_Monster_SpiderDeal");
    EXPECT_EQ(redSlime.eventRecivers.at(0).eventResponses.at(0).responseID, ResponseID::Show);

    EXPECT_EQ(level->NextNode()->nodeID, 1);
    EXPECT_FALSE(level->NextNode());
    EXPECT_FALSE(level->GetNextNodeInfo(1));
    level->Restart();
    EXPECT_EQ(level->NextNode(), first);
}

TEST(LevelFileTest, OneThatCannotBePlayedGivesAnErrorEachTime) {
    Testing::MountAssets({
        {"level_1.json", R"({"ID": 1, "nodeDatas": [)"},
        {"level_2.json", R"({"ID": 2, "nodeDatas": [{"tasks": []}]})"},
        {"level_3.json", R"({"ID": 3, "nodeDatas": [{"nodeID": 0}, {"nodeID": 2}]})"},
        {"level_4.json", R"({"ID": 40, "nodeDatas": [{}]})"},
        {"level_5.json", R"({"ID": 5, "nodeDatas": [{"monsterWaveDatas": [{"monsters": [null]}]}]})"},
        {"level_6.json", R"({"ID": 6})"},
        {"level_8.json", R"({"ID": 8, "nodeDatas": [{"monsterWaveDatas": [{"monsters": [{"model": 37,
            "eventRecivers": [{"eventID": "Wake", "eventResponses": [{"responseID": "Dance"}]}]}]}]}]})"},
    });
    // Level 9 has no file and stands here twice, so a second lookup of a missing level must
    // complain again.
    const std::pair<int, const char*> cases[] = {{1, "level_1"},  {2, "tasks"},         {3, "index 1"},
                                                 {4, "ID is 40"}, {5, "null"},          {6, "no nodes"},
                                                 {8, "Dance"},    {9, "关卡9不存在！"}, {9, "关卡9不存在！"}};

    Testing::ExpectedErrors errors;
    for (const auto& [id, complaint] : cases) {
        EXPECT_FALSE(LevelMgr::GetLevelInfo(id)) << id;
        // One matcher means exactly one error for each lookup.
        EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr(complaint))) << id;
    }
}

}  // namespace
}  // namespace Game
