#include <gmock/gmock.h>

#include "engine/assets/assets.h"
#include "engine/assets/template.h"
#include "engine/core/loop.h"
#include "engine/navigation/nav_mesh.h"
#include "game/battle/level/level_mgr.h"
#include "game/battle/level/level_text.h"
#include "game/support/started_game.h"

// The packed levels of the first chapter, against the scenes that they are played in.

namespace Game {
namespace {

constexpr int kFirst = 110100;
constexpr int kLast = 110107;
/// How far a placement may lie from the ground that the agents walk, across and up.
constexpr float kReach = 0.6f;
constexpr float kRise = 0.35f;

/// Where the walkable ground lies below or above that point, if it is near.
std::optional<Vector3> GroundAt(Vector3 point) {
    const std::optional<NavPoint> nearest = NavMesh::NearestPoint(point, kReach);
    if (!nearest || std::abs(nearest->position.y - point.y) > kRise) return std::nullopt;
    return nearest->position;
}

TEST(ChapterOneTest, EveryMonsterStartsOnGroundThatItCanWalkFromToTheRole) {
    Testing::StartedGame game;
    game.SkipTutorial();
    game.Start();
    for (int id = kFirst; id <= kLast; ++id) {
        SCOPED_TRACE(id);
        const Ptr<LevelInfo> level = LevelMgr::GetLevelInfo(id);
        ASSERT_TRUE(level);
        const Ref<SceneObject> scene = Assets::Load<Template>(EnumName(level->sceneName))->Instantiate();
        Loop::Step();
        ASSERT_TRUE(NavMesh::Exists());

        // The role starts where the first node puts it, and each later node where the one before ended.
        const std::optional<Vector3> role = GroundAt(LevelText::ToPose(level->nodeDatas.at(0)->roleBronPos).position);
        ASSERT_TRUE(role) << "the role's start";
        for (const Ptr<NodeInfo>& node : level->nodeDatas) {
            for (const Ptr<MonsterWaveInfo>& wave : node->monsterWaveDatas) {
                for (const Ptr<MonsterInfo>& monster : wave->monsters) {
                    SCOPED_TRACE(testing::Message() << "monster " << monster->UID << " at " << monster->pos);
                    const std::optional<Vector3> at = GroundAt(LevelText::ToVector(monster->pos));
                    if (!at) {
                        ADD_FAILURE() << "it stands on nothing that it walks";
                        continue;
                    }
                    EXPECT_EQ(NavMesh::FindPath(*at, *role).status, NavPathStatus::Complete);
                }
            }
        }
        scene->Destroy();
        Loop::Step();
    }
}

}  // namespace
}  // namespace Game
