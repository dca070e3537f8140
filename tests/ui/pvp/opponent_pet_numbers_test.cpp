/*
 * Plays a PVP battle in which the role holds its fire, and checks that a bite of the opponent's
 * pet leaves no flying number and no blood bar on the HUD. The zombie is the shared target, and a
 * listener on its hurts tells the pet's bites from the opponent's own shots. The objects hang on
 * shared singletons, so the order matters: the battle begins, the mode is set, then the opponent
 * is built, and last the pet, which needs the opponent for its Init.
 */
#include <gtest/gtest.h>

#include "engine/core/loop.h"
#include "game/battle/battle_listener_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/level/level_mgr.h"
#include "game/modes/battle_mode_system.h"
#include "game/modes/pvp/pvp_role.h"
#include "game/modes/pvp/pvp_system.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/modules/frame_monster_run_data.h"
#include "game/pets/battle_pet.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/role/damage/damage_info.h"
#include "game/startup/setting_system.h"
#include "game/support/battle_world.h"
#include "game/support/seeded_opponent.h"
#include "support/ui_stage.h"
#include "ui/battle/battle_panel.h"
#include "ui/battle/widgets/blood_line.h"
#include "ui/battle/widgets/flay_text.h"

namespace Game::UI {
namespace {

using Testing::BattleWorld;
using Testing::SeededOpponent;

/// A zombie ahead of the opponent, who is born to the right of the role.
constexpr std::string_view kZombie = R"([{
    "rolePVPBronPos": "4#0.1#0_0#0#0",
    "taskInfos": [{"condition": "LiveNSecond", "args": "600"}],
    "monsterWaveDatas": [{"wave": 0, "monsterWaveEndObj": [{"endConditon": "MWED_RemainNMonster", "args": "0"}],
        "monsters": [{"UID": 1, "model": "Zombie", "dataId": 101, "pos": "4_0_6", "angle": "0_180_0"}]}]}])";

/// Counts the monsters' hurts by the makers that dealt them.
class HurtCounter final : public Object, public IMonsterAddStateListener {
public:
    void OnMonsterAddState(FrameMonster&, MonsterState state, const Args& args) override {
        // The emptiness check comes before args[0] is read, so a hurt raised without details is
        // passed over.
        if (state != MonsterState::Hurt || args.empty()) return;
        const Ptr<DamageInfo> damage = args[0].As<Ptr<DamageInfo>>();
        // Compares addresses, so a hurt counts when its maker is the very object the test set. A
        // hurt by the opponent has another maker and adds nothing.
        if (damage && damage->damageMaker.Get() == maker) ++hurts;
    }

    // Borrowed from the test, which holds the pet for as long as the counter listens.
    const IDamageMaker* maker = nullptr;
    int hurts = 0;
};

TEST(OpponentPetNumbersTest, TheOpponentsPetFightsAndShowsNoNumberOrBarOnThePlayersHud) {
    BattleWorld world;
    world.SetNodes(kZombie);
    world.Begin();
    BattleModeSystem::Instance().curBattleMode = BattleModeSystem::Instance().GetBattleMode(BattleMode::BattleMode_PVP);
    // It outlives the opponent's fire long enough for the pet to reach it.
    const Ptr<FrameMonster> zombie = BattleWorld::WaitForMonsters(1).front();
    zombie->RunData->maxHp = zombie->RunData->curHp = 1e6f;
    // The role watches with its finger off the trigger, so that only the opponent's side fights.
    SettingSystem::Instance().SetShootType(ShootType::Hand);
    BattleMediation::role->ViewCtrl->SetPosition(Vector3(0, 0.1f, 0), Vector3(0, 20, 0));
    const Ptr<PVPMatchData> match = SeededOpponent();
    ASSERT_TRUE(match->pet) << "the seeded opponent fights with a pet";
    const Ptr<PVPRole> opponent = New<PVPRole>();
    const Ptr<LevelInfo> level = LevelMgr::GetLevelInfo(BattleWorld::kLevel);
    bool isReady = false;
    opponent->Init(match, level, Unowned([&isReady] { isReady = true; }));
    BattleWorld::WaitUntil([&isReady] { return isReady; }, "the opponent");
    BattleMediation::pvpRole = opponent;
    const Ptr<BattlePet> pet = New<BattlePet>();
    // Reset before it is used again. Left true by the opponent, it would end the second wait at
    // once, with the pet still loading.
    isReady = false;
    pet->Init(opponent, match->pet, level, Unowned([&isReady] { isReady = true; }));
    BattleWorld::WaitUntil([&isReady] { return isReady; }, "the opponent's pet");

    const Ptr<HurtCounter> counter = New<HurtCounter>();
    counter->maker = pet.Get();
    BattleListenerMgr::Instance().RegisteListener(counter.Get());
    // The two lists checked below would be empty in a battle without a hit as well, so the checks
    // mean something only once a bite has landed.
    BattleWorld::WaitUntil([&counter] { return counter->hurts > 0; }, "a bite of the opponent's pet");
    Testing::UiStage::Screenshot("pvp-opponent-pet-bites");
    EXPECT_TRUE(SafeObjectPool<FlayText>::Instance().GetPoolList(std::nullopt).empty());
    EXPECT_TRUE(BloodLine::List().empty());
    // The manager was handed a raw pointer, so the counter is taken out before it goes out of
    // scope.
    BattleListenerMgr::Instance().UnRegisteListener(counter.Get());
    pet->Dispose();
    // The mode lives in a singleton that outlasts this test, so it is put back to none for the
    // tests that follow.
    BattleModeSystem::Instance().curBattleMode = nullptr;
}

}  // namespace
}  // namespace Game::UI
