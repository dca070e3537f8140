/*
 * Tests battles that name timelines which cannot be found: a level's opening, a node's start and
 * the story of a boss's death. In each case the missing name has to appear in the logged errors,
 * and the controller must not stay in its playing state, because other parts of the battle wait
 * for that to end. The fixture supplies a running world and puts back the opening's name in the
 * shared level info.
 */
#include <gmock/gmock.h>

#include "engine/core/loop.h"
#include "game/battle/controllers/battle_time_line_ctrl.h"
#include "game/battle/level/level_mgr.h"
#include "game/battle/level/monster_info.h"
#include "game/battle/monster_wave.h"
#include "game/monsters/frame_monster.h"
#include "game/support/battle_world.h"
#include "support/expected_errors.h"
#include "support/player.h"

// The level's timelines around a battle's start and its nodes, when the content lacks them.

namespace Game {
namespace {

using Testing::BattleWorld;
using testing::Contains;
using testing::HasSubstr;

class MissingTimeLineTest : public testing::Test {
protected:
    // The level info outlives the test, so a changed name would otherwise reach the tests that
    // follow.
    ~MissingTimeLineTest() override { LevelMgr::GetLevelInfo(BattleWorld::kLevel)->readyTimeLine = readyBefore_; }

    BattleWorld world;

private:
    // Declared after world, so the level is looked up once the world exists, and still before a
    // test's body changes the name.
    const std::string readyBefore_ = LevelMgr::GetLevelInfo(BattleWorld::kLevel)->readyTimeLine;
};

TEST_F(MissingTimeLineTest, StartsAndStopsAtOnceAndLiftsTheBlackMaskAsOneOfNoLength) {
    Testing::ExpectedErrors errors;
    // Set before Begin, because the opening belongs to the start of the battle.
    LevelMgr::GetLevelInfo(BattleWorld::kLevel)->readyTimeLine = "TL_NoSuchOpening";
    world.SetNodes(R"([{"startTimeLine": "TL_NoSuchNodeStart",
                        "taskInfos": [{"condition": "LiveNSecond", "args": "600"}]}])");
    world.Begin();
    Loop::Advance(1);

    EXPECT_FALSE(BattleTimeLineCtrl::Instance().isPlayingTimeLine);
    EXPECT_FALSE(Testing::IsVisible("UIBlackMask")) << "the node's start lifts the mask that the opening left";
    const std::vector<std::string> logged = errors.Take();
    EXPECT_THAT(logged, Contains(HasSubstr("TL_NoSuchOpening")));
    EXPECT_THAT(logged, Contains(HasSubstr("TL_NoSuchNodeStart")));
}

TEST_F(MissingTimeLineTest, ABossStoryThatTheContentLacksHoldsNothingBack) {
    world.SetNodes(BattleWorld::kQuietNode);
    world.Begin();
    BattleWorld::TurnRoleAway();
    const Ptr<FrameMonster> boss = world.SpawnMonster(MonsterModel::Zombie, 101, Vector3(0, 0, 4), 201);
    ASSERT_TRUE(boss);
    // An ordinary zombie is turned into a boss through its own data, which is enough to give it a
    // death story.
    boss->MonsterInfo->isBoss = true;
    boss->MonsterInfo->storyBossTL = "TL_NoSuchStory";

    Testing::ExpectedErrors errors;
    BattleTimeLineCtrl::Instance().PlayBossDieStoryTL(boss);
    EXPECT_THAT(errors.Take(), Contains(HasSubstr("TL_NoSuchStory")));
    EXPECT_FALSE(BattleTimeLineCtrl::Instance().isPlayingTimeLine) << "the waves would wait for it for good";
    EXPECT_FALSE(MonsterWave::isBossStoryTL) << "the node would wait for it for good";
    EXPECT_FALSE(boss->State->ContainsState(MonsterState::Executed));
}

}  // namespace
}  // namespace Game
