#include <gmock/gmock.h>

#include <set>

#include "engine/core/loop.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/controllers/battle_monster_ctrl.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/skills/skill.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/support/battle_world.h"

// The kinds that carry the later skills, each alone against the role, on the packed rows, bodies and trees.

namespace Game {
namespace {

using Testing::BattleWorld;

struct KindCase {
    std::string model;
    int dataId = 0;
};

std::string OneOf(const KindCase& kind) {
    return R"([{"taskInfos": [{"condition": "KillAllMonster"}],
        "monsterWaveDatas": [{"wave": 0, "monsterWaveEndObj": [{"endConditon": "MWED_RemainNMonster", "args": "0"}],
        "monsters": [{"UID": 1, "model": ")" +
           kind.model + R"(", "dataId": )" + std::to_string(kind.dataId) +
           R"(, "pos": "0_0_9", "angle": "0_180_0"}]}]},
        {"taskInfos": [{"condition": "LiveNSecond", "args": "600"}]}])";
}

class ChapterTwoKindTest : public testing::TestWithParam<KindCase> {
protected:
    ChapterTwoKindTest() {
        world.SetNodes(OneOf(GetParam()));
        world.Begin();
        // With its back to the monster, so that it does not shoot it down first.
        BattleMediation::role->ViewCtrl->SetPosition(Vector3(0, 0.1f, 0), Vector3(0, 180, 0));
    }

    BattleWorld world;
};

TEST_P(ChapterTwoKindTest, ItFightsTheRoleWithItsSkillsAndGoesWhenKilled) {
    const Ptr<FrameMonster> monster = BattleWorld::WaitForMonsters(1).front();
    EXPECT_EQ(EnumName(monster->MonsterInfo->model), GetParam().model);
    EXPECT_FALSE(monster->Skill->skills.empty());

    std::set<int> used;
    for (int frame = 0; frame < 60 * 12 && monster->IsLiving(); ++frame) {
        Loop::Advance(1.0f / 60);
        if (monster->Skill->lastSkillId != 0) used.insert(monster->Skill->lastSkillId);
    }
    EXPECT_FALSE(used.empty()) << "no skill was used";

    if (monster->IsLiving()) BattleWorld::Kill(*monster);
    BattleWorld::WaitUntil([&] { return monster->State->ContainsState(MonsterState::Recycled); }, "the recycling");
    Loop::Advance(1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ChapterTwoKindTest,
                         testing::Values(KindCase{"Centurion", 701}, KindCase{"Raider", 711}, KindCase{"Buster", 721},
                                         KindCase{"Succubus", 731}, KindCase{"SwallowDeal", 741},
                                         KindCase{"GiantSlime", 751}, KindCase{"Slime1", 752},
                                         KindCase{"CorruptChief", 761}, KindCase{"Zombie2", 771},
                                         KindCase{"TankDeal", 402}),
                         [](const testing::TestParamInfo<KindCase>& info) {
                             return info.param.model + std::to_string(info.param.dataId);
                         });

}  // namespace
}  // namespace Game
