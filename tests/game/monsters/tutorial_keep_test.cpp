/*
 * Fights one node of a level through to its win, with the role steered by code. The test cuts the
 * level down to that node before the battle begins, then turns the role and advances the loop in
 * quarter-second steps until the win is seen or patience runs out.
 */
#include <gmock/gmock.h>

#include "engine/core/loop.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/controllers/battle_monster_ctrl.h"
#include "game/battle/level/level_mgr.h"
#include "game/monsters/frame_monster.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/support/battle_world.h"

namespace Game {
namespace {

using Testing::BattleWorld;

/// The keep, the third node of the first level: two waves of zombies and an imp.
constexpr int kKeepNode = 2;
// Measured in loop time, not wall time: at 0.25 a step the fight is given up after 480 steps.
constexpr float kPatience = 120;

/// The role turns to the nearest living monster and lets its weapon fire by itself.
void FaceNearest() {
    const Ref<BattleRole> role = BattleMediation::role;
    const Vector3 at = role->ViewCtrl->Owner().Position();
    Ptr<FrameMonster> nearest;
    for (const Ptr<FrameMonster>& monster : BattleMonsterCtrl::Instance().curNodeMonsters) {
        if (!monster->CanBeAiming()) continue;
        const float distance = glm::distance(monster->location()->Position(), at);
        if (!nearest || distance < glm::distance(nearest->location()->Position(), at)) nearest = monster;
    }
    if (!nearest) return;
    const Vector3 way = nearest->location()->Position() - at;
    // With x before z, the angle is a yaw measured from +z: a way of (1, 0, 1) gives 45 degrees.
    role->ViewCtrl->SetPosition(at, Vector3(0, glm::degrees(std::atan2(way.x, way.z)), 0));
}

TEST(TutorialKeepTest, TheKeepsMonstersComeForTheRoleAndFallToItsFire) {
    BattleWorld world;
    const Ptr<LevelInfo> level = LevelMgr::GetLevelInfo(BattleWorld::kLevel);
    const Ptr<NodeInfo> keep = level->nodeDatas.at(kKeepNode);
    // The node becomes the only entry, at index 0, so its own number and its waves' must follow.
    keep->nodeID = 0;
    for (const Ptr<MonsterWaveInfo>& wave : keep->monsterWaveDatas) {
        wave->nodeId = 0;
    }
    level->nodeDatas = {keep};
    world.Begin();

    int seen = 0;
    float waited = 0;
    while (!world.HasSeen("OnGameEnd Win") && waited < kPatience) {
        FaceNearest();
        Loop::Advance(0.25f);
        waited += 0.25f;
        seen = std::max(seen, static_cast<int>(BattleMonsterCtrl::Instance().curNodeMonsters.size()));
    }
    EXPECT_TRUE(world.HasSeen("OnGameEnd Win"));
    EXPECT_GE(seen, 2);
    EXPECT_TRUE(BattleMediation::role->isAlive());
}

}  // namespace
}  // namespace Game
