/*
 * Follows a monster's drops from the killing hit to the battle's results. The hit goes through the
 * monster's controller, the drops then appear in the list shared by GameMonsterDrop, and the role
 * is placed on the spot to collect them. Time has to advance between these steps, first for the
 * drops to scatter and then for the pick-up.
 */
#include <gmock/gmock.h>

#include "engine/core/loop.h"
#include "game/battle/battle_value_data.h"
#include "game/battle/controllers/battle_value_ctrl.h"
#include "game/monsters/frame_monster.h"
#include "game/role/damage/damage_info.h"
#include "game/role/damage/damage_kinds.h"
#include "game/role/damage/damage_part.h"
#include "game/scene/pickables/game_monster_drop.h"
#include "game/support/battle_world.h"

namespace Game {
namespace {

using Testing::BattleWorld;

/// An armoured brute of the packed rows, whose first package always drops, 10 units ahead of the role.
constexpr std::string_view kOneBrute = R"([{
    "taskInfos": [{"condition": "KillAllMonster"}],
    "monsterWaveDatas": [{"wave": 0, "monsterWaveEndObj": [{"endConditon": "MWED_RemainNMonster", "args": "0"}],
        "monsters": [{"UID": 1, "model": "ZombieArmed", "dataId": 301, "pos": "0_0_10", "angle": "0_180_0"}]}]}])";

TEST(BattleDropTest, AKilledMonsterScattersItsDropsAndTheRoleCollectsThemIntoTheResults) {
    BattleWorld world;
    world.SetNodes(kOneBrute);
    world.Begin();
    Testing::BattleWorld::TurnRoleAway();
    const Ptr<FrameMonster> brute = BattleWorld::WaitForMonsters(1).front();
    // Taken before the kill, so that the final comparison counts only what this battle adds from
    // here on.
    const size_t before = BattleValueCtrl::Instance().data->pickUpItems.size();

    const Ref<DamagePart> body = brute->View->MonoComponent->GetDamagePart(MonsterPart::Body);
    brute->Ctrl->DoHurt(
        DamageInfo::CreateDamageInfo<DamageInfo_Normal>(nullptr, body, DamageType::None, "", 5000, Vector3(0), 0),
        body);
    ASSERT_FALSE(GameMonsterDrop::dropAll.empty());
    // The position is copied at once, because it is needed as a fixed point after time has moved
    // on.
    const Vector3 corpse = brute->View->Transform()->Position();
    Loop::Advance(1.2f);
    for (const Ref<IPickableObject>& drop : GameMonsterDrop::dropAll) {
        const Vector3 at = drop->location()->Position();
        // Both heights are set to 0, so that only the distance along the ground is measured and a
        // drop above the floor is not counted as farther away.
        EXPECT_LT(glm::distance(Vector3(at.x, 0, at.z), Vector3(corpse.x, 0, corpse.z)), 2.5f);
    }

    BattleWorld::PlaceRole(corpse);
    BattleWorld::WaitUntil(
        [&] {
            // The list can hold empty references, so each one is tested before its type is asked.
            // Drops of other types do not hold up the wait.
            return std::ranges::none_of(GameMonsterDrop::dropAll, [](const Ref<IPickableObject>& drop) {
                return drop && drop->pickableItemType() == PickableItemType::Item;
            });
        },
        "the items picked up");
    EXPECT_GT(BattleValueCtrl::Instance().data->pickUpItems.size(), before);
}

}  // namespace
}  // namespace Game
