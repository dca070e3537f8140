/*
 * Rolls and drops items from a fixture monster, then checks what was rolled, where it lands, how a
 * collector takes it and what the player's record keeps. The tables are written by hand and form a
 * chain from package to item to prefab. Prepare puts a package list into the monster's row and
 * rolls it, and Drop turns the result into objects in the static list dropAll, from which they are
 * picked up into the battle's values. That list, the collectors and the current level outlive a
 * test, so the constructor sets what it needs and tests that add a collector remove it again.
 */
#include <gmock/gmock.h>

#include "engine/core/loop.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "framework/resources/loading/res_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/battle_value_data.h"
#include "game/battle/controllers/battle_value_ctrl.h"
#include "game/battle/level/known_levels.h"
#include "game/battle/level/level_info.h"
#include "game/data/config/common_data.h"
#include "game/data/config/item_data.h"
#include "game/data/config/level_data.h"
#include "game/data/config/reward_data.h"
#include "game/data/player/player_battle_data.h"
#include "game/items/item_system.h"
#include "game/monsters/monster_fixture.h"
#include "game/progression/level_system.h"
#include "game/scene/pickables/game_monster_drop.h"
#include "game/scene/pickables/item_collector.h"
#include "game/scene/pickables/monster_drop_objects.h"
#include "game/startup/common_system.h"
#include "game/startup/frame_drivers.h"
#include "game/support/game_data.h"
#include "support/expected_errors.h"
#include "support/test_assets.h"

namespace Game {
namespace {

/// Takes everything within its reach, as the role does.
class Collector final : public Object, public IItemCollector {
public:
    Collector() : point_(SceneObject::Create("Collector")) {}

    Ref<SceneObject> collectPoint() const override { return point_; }
    // More than the 2 units at which a small ring of drops lands, so a collector in the middle
    // reaches all of them.
    float collectDistance() const override { return 3; }
    CollectorType collectorType() const override { return CollectorType::ALL; }
    bool isAutoCollector() const override { return true; }

private:
    Ref<SceneObject> point_;
};

class MonsterDropTest : public testing::Test {
protected:
    MonsterDropTest() {
        // The first prefab has no parts to dress. The second names three, for the test that looks
        // at their materials.
        Testing::MountAssets({{"BoxDrop.xml", "<Object script='MonsterDropObj_Material'/>"},
                              {"DressedDrop.xml", R"(<Object script='MonsterDropObj_Material'>
                                   <Box id='meshRenderer1'/><Box id='meshRenderer2'/><Box id='meshRenderer3'/>
                                 </Object>)"}});
        data_.AddRows<ItemData>(R"(ID,type,quality,icon,dropPrefabName
            11,Material,Purple,gem,BoxDrop
            12,Material,Blue,gem,BoxDrop
            13,Material,Green,gem,BoxDrop
            14,Material,White,gem,BoxDrop
            112,Material,White,gem,BoxDrop
            21,Material,Purple,gem,DressedDrop)");
        data_.AddRows<MaterialData>("ID\n11\n12\n13\n14\n112\n21");
        // The third number of package 12 is a count of five. The other packages leave it out and
        // give one item.
        data_.AddRows<DropPackageData>(R"(ID,type,args
            11,Item,11_1
            12,Item,12_1_5
            13,Item,13_1
            14,Item,14_1
            112,Item,112_1
            21,Item,21_1)");
        data_.AddRows<LevelData>("ID\n110100");
        data_.AddRows<CommonData>("ID\n1");
        // The systems start once the rows are in place.
        data_.Start<CommonSystem, ItemSystem, LevelSystem>();
        GameUpdater::Instance();

        // The tutorial shows no drop effect, which this test has no template for.
        level_->ID = KnownLevel::kTutorial;
        BattleMediation::curLevel = level_;
        BattleValueCtrl::Instance().data = New<BattleValueData>(level_->ID);
        // A static list, so drops left by an earlier test would otherwise be counted here.
        GameMonsterDrop::dropAll.clear();
    }

    // A reference to the row the monster itself uses: what a test writes here holds for every
    // later Prepare in the same test.
    MonsterData& Row() const { return *monster->RunData->monsterData; }

    // Stands for one life of the monster. The list joins packages with @ and gives each its chance
    // after an underscore, so 11_1@12_1 is two certain packages. Init does the rolling; nothing
    // appears in the scene or the record until Drop is called.
    Ptr<GameMonsterDrop> Prepare(const std::string& dropIDs) {
        Row().dropIDs = dropIDs;
        const Ptr<GameMonsterDrop> drop = New<GameMonsterDrop>(monster);
        drop->Init();
        return drop;
    }

    // Lists the rolled ids in the order of the maps, one for each entry whatever its count.
    std::vector<int> Rolled(const GameMonsterDrop& drop) const {
        std::vector<int> ids;
        for (const auto& [type, items] : drop.dic) {
            for (const auto& [id, count] : items)
                ids.push_back(id);
        }
        return ids;
    }

    // The fixture monster's own row in the player's table, or null while nothing has been
    // recorded. It is the live row: a test can write to it and the next roll follows the change.
    Ptr<PlayerMonsterDropData> Record() const {
        return DataSystem::GetPlayerTable<PlayerMonsterDropData>()->Where(
            [](const PlayerMonsterDropData& row) { return row.monsterId == 1; });
    }

    // Declared before the level and the monster, so the tables are still there when those two are
    // destroyed.
    Testing::GameData data_;
    const Ptr<LevelInfo> level_ = New<LevelInfo>();
    const Ptr<Testing::FixtureMonster> monster = New<Testing::FixtureMonster>();
};

TEST_F(MonsterDropTest, FourDropsLandEvenlyRoundTheBodyAndTheRoleTakesEachOnce) {
    const Ptr<GameMonsterDrop> drop = Prepare("11_1@12_1@13_1@14_1");
    drop->Drop();
    ASSERT_EQ(GameMonsterDrop::dropAll.size(), 4u);
    EXPECT_TRUE(drop->IsDropItem());

    Loop::Advance(0.7f);
    // A ring of radius 2 that starts at -z and moves on by 90 degrees: (2 sin a, 0.3, -2 cos a)
    // for 0, 90, 180 and 270 degrees.
    const std::vector<Vector3> expected{{0, 0.3f, -2}, {2, 0.3f, 0}, {0, 0.3f, 2}, {-2, 0.3f, 0}};
    for (size_t index = 0; index < expected.size(); ++index) {
        const Vector3 at = GameMonsterDrop::dropAll[index]->location()->Position();
        EXPECT_NEAR(glm::distance(at, expected[index]), 0, 0.01f) << index;
    }

    // Within reach at once, but only after the drop's first second.
    const Ptr<Collector> role = New<Collector>();
    BattleMediation::collectors = {role};
    // 0.9 seconds after the drop nothing may be taken yet. The next advance passes the first
    // second and leaves time for the flight to the collector.
    Loop::Advance(0.2f);
    EXPECT_TRUE(BattleValueCtrl::Instance().data->pickUpItems.empty());
    Loop::Advance(1);
    EXPECT_TRUE(GameMonsterDrop::dropAll.empty());
    // The material of package 12 carries five.
    EXPECT_EQ(BattleValueCtrl::Instance().data->pickUpItems.size(), 8u);
    // The list is shared by all tests and would go on holding this collector.
    BattleMediation::collectors.clear();
}

TEST_F(MonsterDropTest, ADropTakenAtTheGameEndWhileFlyingCountsOnce) {
    const Ptr<GameMonsterDrop> drop = Prepare("11_1");
    drop->Drop();
    // Fetched before the pick-up, since a taken drop leaves the list.
    const Ref<IPickableObject> item = GameMonsterDrop::dropAll.at(0);
    const Ptr<Collector> role = New<Collector>();
    BattleMediation::collectors = {role};
    // Just past the first second, so the item has begun its way to the collector but has not
    // arrived.
    Loop::Advance(1.05f);

    ASSERT_TRUE(item->OnPickUp());
    // Long enough for the interrupted flight to have ended. An arrival that counted again would
    // make two items.
    Loop::Advance(1);
    EXPECT_EQ(BattleValueCtrl::Instance().data->pickUpItems.size(), 1u);
    BattleMediation::collectors.clear();
}

TEST_F(MonsterDropTest, APackageDropsByItsProbability) {
    // A chance of 1 drops in all 40 lives. A chance of 0, one that is no number and one that is
    // left out altogether drop in none.
    for (const auto& [chance, expected] :
         std::vector<std::pair<std::string, int>>{{"1", 40}, {"0", 0}, {"half", 0}, {"", 0}}) {
        int dropped = 0;
        for (int life = 0; life < 40; ++life) {
            dropped += static_cast<int>(Rolled(*Prepare(chance.empty() ? "11" : "11_" + chance)).size());
        }
        EXPECT_EQ(dropped, expected) << chance;
    }
    int halves = 0;
    for (int life = 0; life < 200; ++life)
        halves += static_cast<int>(Rolled(*Prepare("11_0.5")).size());
    // About 100 of 200 are expected with a standard deviation near 7, so these bounds lie more
    // than five deviations away and chance alone hardly ever crosses them.
    EXPECT_THAT(halves, testing::AllOf(testing::Gt(60), testing::Lt(140)));
}

TEST_F(MonsterDropTest, AFirstDropListIsUsedUntilItHasDroppedOnceAcrossARestart) {
    Row().dropIDs1 = "13_1";
    // The first list wins over the ordinary one. Rolling alone does not use it up.
    EXPECT_THAT(Rolled(*Prepare("11_1")), testing::ElementsAre(13));

    // Nothing rolled: the record stays untouched and the first list is used again.
    Row().dropIDs1 = "13_0";
    Prepare("11_1")->Drop();
    EXPECT_FALSE(Record());

    Row().dropIDs1 = "13_1";
    // Only a drop that really gave something marks the first list as used.
    Prepare("11_1")->Drop();
    ASSERT_TRUE(Record());
    EXPECT_TRUE(Record()->isDrop1);
    // The mark has to come back from the saved player data, since the systems start anew here.
    data_.Restart<CommonSystem, ItemSystem, LevelSystem>();
    EXPECT_THAT(Rolled(*Prepare("11_1")), testing::ElementsAre(11));
}

TEST_F(MonsterDropTest, PackagesThatDropOnceComeBackWhenAllHaveDropped) {
    Row().isDropRemove = true;
    const std::string packages = "11_1@12_1@13_1";
    const Ptr<GameMonsterDrop> first = Prepare(packages);
    // The roll is replaced by hand, so that exactly package 12 drops and the other two stay open.
    first->dic.clear();
    first->dic[DropType::Item][12] = 1;
    first->Drop();
    Loop::Advance(0.1f);
    ASSERT_TRUE(Record());
    EXPECT_EQ(Record()->drops, "12");
    EXPECT_THAT(Rolled(*Prepare(packages)), testing::ElementsAre(11, 13));

    // A whole id: a record of 112 leaves package 12 alone.
    Record()->drops = "112";
    EXPECT_THAT(Rolled(*Prepare("12_1@112_1")), testing::ElementsAre(12));

    Record()->drops = "12";
    // With 12 already recorded this rolls 11 and 13. Dropping them completes the set, and the
    // record is emptied so that all three can drop again.
    const Ptr<GameMonsterDrop> second = Prepare(packages);
    second->Drop();
    Loop::Advance(0.1f);
    EXPECT_EQ(Record()->drops, "");
}

TEST_F(MonsterDropTest, AMaterialThatFailsToLoadIsDoneWithoutAndALaterDropTriesItAgain) {
    // A damaged copy hides the content's own.
    Testing::MountAssets({{"Box_Drop_Purple_3.mat", "<Material"}});
    /// The materials of the parts of a purple drop, once its loads have answered or timed out.
    const auto dressing = [this] {
        Prepare("21_1")->Drop();
        // The newest drop is the last in the list. Nothing collects here, so the one from the
        // first round is still in front of it in the second.
        const Ref<MonsterDropObj_Material> drop =
            GameMonsterDrop::dropAll.back()->location()->GetComponent<MonsterDropObj_Material>();
        // Half a second beyond the time limit for loads, so even a load that never answers has
        // been given up by now.
        Loop::Advance(ResMgr::kLoadTimeOutSeconds + 0.5f);
        EXPECT_TRUE(drop->Owner().IsActive()) << "it shows";
        std::vector<std::string> names;
        for (const Ref<Renderer>& part : {drop->meshRenderer1, drop->meshRenderer2, drop->meshRenderer3})
            names.push_back(part->material ? part->material->Name() : "(its own)");
        return names;
    };
    {
        // The scope ends before the second round, in which no error is expected any more.
        Testing::ExpectedErrors damaged;
        // The two good materials are put on although the third fails, and the third part merely
        // must not carry the damaged one.
        EXPECT_THAT(dressing(),
                    testing::ElementsAre("Box_Drop_Purple_1", "Box_Drop_Purple_2", testing::Ne("Box_Drop_Purple_3")));
        EXPECT_THAT(damaged.Take(), testing::Contains(testing::HasSubstr("Box_Drop_Purple_3.mat")));
    }

    // A good copy now takes the damaged one's place. A failure that had been remembered would keep
    // the third part undressed.
    Testing::MountAssets({{"Box_Drop_Purple_3.mat", "<Material color='#B07CFF'/>"}});
    EXPECT_THAT(dressing(), testing::ElementsAre("Box_Drop_Purple_1", "Box_Drop_Purple_2", "Box_Drop_Purple_3"));
}

TEST_F(MonsterDropTest, EveryDropGetsALandingPointHoweverMany) {
    const std::vector<Vector3> one = GameMonsterDrop::LandingPoints(Vector3(0), 1, false);
    EXPECT_NEAR(glm::distance(one.at(0), Vector3(0, 0, -2)), 0, 1e-4f);

    const std::vector<Vector3> arc = GameMonsterDrop::LandingPoints(Vector3(0), 3, true);
    // An arc has radius 6 and steps of 30 degrees centred on 180. The middle one of three
    // therefore lands at (0, 0, 6).
    for (const auto& [index, degrees] : std::vector<std::pair<int, float>>{{0, 150}, {1, 180}, {2, 210}}) {
        const float radians = glm::radians(degrees);
        EXPECT_NEAR(glm::distance(arc.at(index), Vector3(6 * std::sin(radians), 0, -6 * std::cos(radians))), 0, 1e-3f);
    }

    for (const auto& [count, isArc] : std::vector<std::pair<int, bool>>{{400, false}, {100, true}, {7, false}}) {
        const std::vector<Vector3> points = GameMonsterDrop::LandingPoints(Vector3(0), count, isArc);
        // An assertion, because the next line reads the point at count - 1. More points than asked
        // for are allowed.
        ASSERT_GE(points.size(), static_cast<size_t>(count)) << count;
        EXPECT_GT(glm::distance(points[0], points[count - 1]), 0.01f) << count;
    }
}

}  // namespace
}  // namespace Game
