#include <gmock/gmock.h>

#include "engine/core/loop.h"
#include "engine/core/object.h"
#include "game/battle/battle_mediation.h"
#include "game/monsters/frame_monster.h"
#include "game/role/battle_role.h"
#include "game/support/battle_world.h"

namespace Game {
namespace {

using Testing::BattleWorld;

/// A zombie, a spider, a tank and a hound of the packed rows close enough to the role to bite, spit, charge and run.
constexpr std::string_view kCloseCrowd = R"([{"taskInfos": [{"condition": "LiveNSecond", "args": "600"}],
    "monsterWaveDatas": [{"wave": 0, "monsterWaveEndObj": [{"endConditon": "MWED_RemainNMonster", "args": "0"}],
        "monsters": [{"UID": 1, "model": "Zombie", "dataId": 101, "pos": "-2_0_4", "angle": "0_180_0"},
                     {"UID": 2, "model": "SpiderDeal", "dataId": 501, "pos": "0_0_8", "angle": "0_180_0"},
                     {"UID": 3, "model": "TankDeal", "dataId": 401, "pos": "2_0_6", "angle": "0_180_0"},
                     {"UID": 4, "model": "HellHunter", "dataId": 601, "pos": "-4_0_12", "angle": "0_180_0"}]}]}])";

int LoadedClips() {
    const std::map<std::string, int> live = Engine::CountLiveObjects();
    const auto found = live.find("Engine.AudioClip");
    return found == live.end() ? 0 : found->second;
}

TEST(BattlePoolCtrlTest, AFightDecodesNoSoundThatItsLoadingDidNotDecode) {
    BattleWorld world;
    world.SetNodes(kCloseCrowd);
    world.Begin();
    BattleMediation::role->AddGod();
    const int afterLoading = LoadedClips();

    // Births, the role's shots and hits, the monsters' skills and their deaths.
    const std::vector<Ptr<FrameMonster>> crowd = BattleWorld::WaitForMonsters(4);
    Loop::Advance(12);
    for (const Ptr<FrameMonster>& monster : crowd) {
        if (monster->IsLiving()) BattleWorld::Kill(*monster);
    }
    // Before the role picks up what they dropped.
    Loop::Advance(0.3f);
    EXPECT_EQ(LoadedClips(), afterLoading);
    world.Leave();
}

}  // namespace
}  // namespace Game
