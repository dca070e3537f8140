#include <fmt/core.h>

#include <vector>

#include "driver/command.h"
#include "engine/core/clock.h"
#include "engine/core/loop.h"
#include "engine/scene/scene_object.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/controllers/battle_monster_ctrl.h"
#include "game/battle/controllers/battle_npc_ctrl.h"
#include "game/monsters/frame_monster.h"
#include "game/pets/battle_npc.h"
#include "game/pets/battle_npc_view.h"
#include "game/role/battle_role.h"
#include "support/player.h"

namespace Driver {
namespace {

using namespace Engine;
using namespace Game;
using namespace Testing;

/// Where the role, each living monster of the node and the level's ally and his pet stand.
std::vector<Vector3> Places() {
    std::vector<Vector3> places;
    if (const Ref<BattleRole> role = BattleMediation::role) places.push_back(role->Trans()->Position());
    for (const Ptr<FrameMonster>& monster : BattleMonsterCtrl::Instance().curNodeMonsters) {
        if (monster->IsLiving()) places.push_back(monster->location()->Position());
    }
    const BattleNpcCtrl& allies = BattleNpcCtrl::Instance();
    if (allies.npc && allies.npc->view) places.push_back(allies.npc->view->Owner().Position());
    if (allies.pet && allies.pet->view) places.push_back(allies.pet->view->Owner().Position());
    return places;
}

// The battle's clock, its role, its monsters and its ally stand still for SECONDS of frames.
const Command kExpectStill("expect-still SECONDS", [](const Arguments& given) {
    const std::vector<Vector3> before = Places();
    const double gameTime = Clock::Time();
    Loop::Advance(given.Seconds(0));
    if (Clock::Time() != gameTime)
        throw PlayError(fmt::format("game time ran on by {:.2f} s", Clock::Time() - gameTime));
    if (Places() != before) throw PlayError("something in the battle moved");
});

// The battle's clock runs on with the frames.
const Command kExpectRunning("expect-running SECONDS", [](const Arguments& given) {
    const double gameTime = Clock::Time();
    const float seconds = given.Seconds(0);
    Loop::Advance(seconds);
    const double ran = Clock::Time() - gameTime;
    if (ran < seconds * 0.9) throw PlayError(fmt::format("game time ran {:.2f} s of {:.2f}", ran, seconds));
});

}  // namespace
}  // namespace Driver
