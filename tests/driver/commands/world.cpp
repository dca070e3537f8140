#include <fmt/core.h>

#include <set>
#include <vector>

#include "driver/command.h"
#include "engine/core/clock.h"
#include "engine/core/loop.h"
#include "engine/scene/scene_object.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/resources/effects/scene_effect.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/controllers/battle_monster_ctrl.h"
#include "game/battle/controllers/battle_npc_ctrl.h"
#include "game/data/config/equipment_data.h"
#include "game/monsters/frame_monster.h"
#include "game/pets/battle_npc.h"
#include "game/pets/battle_npc_view.h"
#include "game/pets/battle_npc_weapon.h"
#include "game/role/battle_role.h"
#include "support/player.h"

namespace Driver {
namespace {

using namespace Engine;
using namespace Game;
using namespace Testing;

/// A shot comes on the first frame after it is due.
constexpr double kFrameSlack = 1.0 / 60;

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

// The level's ally fires at his gun's rate for SECONDS of frames: never two shots closer than the rate allows, and at
// least half as many as it gives, the rest lost to changes of target. Each shot flashes at his muzzle, and a flash is
// over before the next shot.
const Command kExpectAllyFiring("expect-ally-firing SECONDS", [](const Arguments& given) {
    const BattleNpcCtrl& allies = BattleNpcCtrl::Instance();
    if (!allies.npc || !allies.npc->weaponData || allies.npc->weaponData->w_shootSpeed <= 0) {
        throw PlayError("the level has no ally with a gun");
    }
    const float interval = 1 / allies.npc->weaponData->w_shootSpeed;
    const double end = Clock::Time() + given.Seconds(0);
    std::set<const Object*> lent;
    std::vector<double> shots;
    while (Clock::Time() < end) {
        Loop::Step();
        std::set<const Object*> now;
        for (const Ref<Torvex::SceneEffect>& flash :
             Torvex::PoolableUtil::GetPoolList<Torvex::SceneEffect>(BattleNpcWeapon::kMuzzleEffect)) {
            now.insert(flash.Get());
            if (!lent.contains(flash.Get())) shots.push_back(Clock::Time());
        }
        lent = std::move(now);
    }
    for (size_t index = 1; index < shots.size(); ++index) {
        const double gap = shots[index] - shots[index - 1];
        if (gap < interval - kFrameSlack) throw PlayError(fmt::format("two shots only {:.3f} s apart", gap));
    }
    if (shots.size() < given.Seconds(0) / interval / 2) {
        throw PlayError(fmt::format("the ally fired only {} shots", shots.size()));
    }
    fmt::print("expect-ally-firing: {} shots\n", shots.size());
});

// Runs frames until a scene effect of NAME plays, for at most SECONDS.
const Command kWaitEffect("wait-effect NAME [SECONDS]", [](const Arguments& given) {
    const auto plays = [&] { return !Torvex::PoolableUtil::GetPoolList<Torvex::SceneEffect>(given[0]).empty(); };
    if (Loop::StepUntil(plays, given.Seconds(1, kDefaultWaitSeconds))) return;
    throw PlayError(fmt::format("no effect {} played within {} s", given[0], given.Seconds(1, kDefaultWaitSeconds)));
});

// The wall clock moves on by SECONDS, as if the game had been closed that long; a `restart` follows, and the server
// of the next start keeps that clock.
const Command kCloseFor("close-for SECONDS",
                        [](const Arguments& given) { Clock::SetUtcNow(Clock::UtcNow().AddSeconds(given.Seconds(0))); });

}  // namespace
}  // namespace Driver
