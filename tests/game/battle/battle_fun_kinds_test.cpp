/*
 * Runs two battle themes against a real monster in a battle: one that enlarges its head at birth
 * and one that sets off a blast at its death. The themes are set up during a first node without
 * monsters, so they are listening when the second node brings the zombie. The test then kills it
 * and compares the role's health before and after.
 */
#include <gmock/gmock.h>

#include "engine/core/loop.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/resources/effects/scene_effect.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/themes/battle_fun.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/game_monster_component.h"
#include "game/monsters/modules/frame_monster_view.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_data_ctrl.h"
#include "game/startup/wz_type_util.h"
#include "game/support/battle_world.h"

// The themes' reactions to the monsters of a battle of the packed game.

namespace Game {
namespace {

using Testing::BattleWorld;

/// A quiet start, so that the themes hear the births of the next node.
constexpr std::string_view kNodes = R"([{"taskInfos": [{"condition": "LiveNSecond", "args": "1"}]},
    {"taskInfos": [{"condition": "KillAllMonster"}],
     "monsterWaveDatas": [{"wave": 0, "monsterWaveEndObj": [{"endConditon": "MWED_RemainNMonster", "args": "0"}],
         "monsters": [{"UID": 1, "model": "Zombie", "dataId": 101, "pos": "0_0_12", "angle": "0_180_0"}]}]},
    {"taskInfos": [{"condition": "LiveNSecond", "args": "60"}]}])";

// The class is created by the enum value's name, so the two have to match. The caller owns the
// theme and has to dispose of it.
Ptr<BattleFun> Theme(BattleFunType type, const std::string& args) {
    const Ptr<BattleFunData> row = New<BattleFunData>();
    row->type = type;
    row->args = args;
    const Ptr<BattleFun> fun = WzTypeUtil::CreateInstance<BattleFun>(EnumName(type));
    fun->Init(row);
    return fun;
}

TEST(BattleFunKinds, BigHeadsAtBirthAndAHarmlessBlastAtDeath) {
    BattleWorld world;
    world.SetNodes(kNodes);
    world.Begin();
    // Set up before the wait for the monster, as a theme made after the birth would miss it.
    const std::vector<Ptr<BattleFun>> themes{Theme(BattleFunType::BattleFun_HeadBig, ""),
                                             Theme(BattleFunType::BattleFun_Bomb, "30_100000")};

    const Ptr<FrameMonster> zombie = BattleWorld::WaitForMonsters(1).at(0);
    const auto body = zombie->View->MonoComponent.As<GameMonsterComponent>();
    const float scale = zombie->RunData->monsterBaseData->bigHeadScale;
    // A scale of zero in the table would leave the next check without meaning.
    ASSERT_GT(scale, 0);
    EXPECT_FLOAT_EQ(body->headBigTrans->LocalScale().x, scale);

    // Read before the kill, so that any harm from the blast shows as a difference.
    const int hp = BattleMediation::role->DataCtrl->curHp;
    BattleWorld::Kill(*zombie);
    EXPECT_FALSE(PoolableUtil::GetPoolList<SceneEffect>("Particle_RPGExplosion").empty()) << "the blast shows";
    // Half a second for damage that comes later than the effect.
    Loop::Advance(0.5f);
    EXPECT_EQ(BattleMediation::role->DataCtrl->curHp, hp) << "and hurts nobody";
    // Disposed of while the world still stands, as it was declared first and goes last.
    for (const Ptr<BattleFun>& theme : themes) {
        theme->Dispose();
    }
}

}  // namespace
}  // namespace Game
