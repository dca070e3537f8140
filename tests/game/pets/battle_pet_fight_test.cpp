/*
 * Puts a pet into a whole battle and watches what it does beside its owner. A BattleWorld is given
 * its level nodes as JSON, a pet is set to fight through PetSystem, and Begin then builds the
 * BattlePet that the tests read from BattlePetCtrl. From there the tests step the game loop until
 * a condition holds, so they wait on outcomes such as lost health, distance or canFlash.
 * PetSystem, BattlePetCtrl and the effect pools are reached as shared instances, so the order of
 * pet first and Begin second matters in each test.
 */
#include <gtest/gtest.h>

#include "engine/base/random.h"
#include "engine/core/loop.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/resources/effects/scene_effect.h"
#include "framework/resources/loading/res_mgr.h"

#include "game/battle/battle_mediation.h"
#include "game/battle/controllers/battle_pet_ctrl.h"
#include "game/monsters/frame_monster.h"
#include "game/pets/battle_pet.h"
#include "game/pets/battle_pet_view.h"
#include "game/pets/pet_skill.h"
#include "game/pets/pet_system.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/support/battle_world.h"
#include "support/expected_errors.h"
#include "support/test_assets.h"

namespace Game {
namespace {

using Testing::BattleWorld;

/// A zombie of the packed rows, 8 units ahead of the role and far from its pet's place.
constexpr std::string_view kOneZombie = R"([{
    "taskInfos": [{"condition": "KillAllMonster"}],
    "monsterWaveDatas": [{"wave": 0, "monsterWaveEndObj": [{"endConditon": "MWED_RemainNMonster", "args": "0"}],
        "monsters": [{"UID": 1, "model": "Zombie", "dataId": 101, "pos": "0_0_8", "angle": "0_180_0"}]}]}])";

/// The pet of the packed game's first egg, set to fight.
Ptr<Pet> FightingPet(int petId) {
    PetSystem& pets = PetSystem::Instance();
    pets.AddPet(8001, nullptr, false);
    // Relies on AddPet putting the new pet at the end of ownedPets, which is how it is found again
    // here.
    const Ptr<Pet> pet = pets.ownedPets.back();
    pet->Idle();
    pet->Battle();
    return pet;
}

TEST(BattlePetFightTest, APetSetToFightComesIntoTheBattleAndHurtsTheMonsterNearItsOwner) {
    BattleWorld world;
    world.SetNodes(kOneZombie);
    const Ptr<Pet> pet = FightingPet(101);
    ASSERT_EQ(PetSystem::Instance().curBattlePet, pet);
    world.Begin();

    const Ptr<BattlePet>& battlePet = BattlePetCtrl::Instance().battlePet;
    ASSERT_TRUE(battlePet);
    ASSERT_TRUE(battlePet->petView) << "its look stands in the fight";
    ASSERT_TRUE(battlePet->petSkill) << "its skill is made from its row";
    EXPECT_EQ(battlePet->nameTrans(), battlePet->petView->nameTrans);

    const Ptr<FrameMonster> zombie = BattleWorld::WaitForMonsters(1).front();
    // The full health is read from the spawned monster, so any loss counts and the test does not
    // depend on how much the pet's row deals.
    const float full = zombie->RunData->curHp;
    BattleWorld::WaitUntil([&] { return zombie->RunData->curHp < full; }, "the pet hurts the zombie");
    EXPECT_EQ(battlePet->targetMonster, zombie);
}

TEST(BattlePetFightTest, APetWhoseLookDoesNotLoadStaysOutAndTheBattleGoesOn) {
    BattleWorld world;
    world.SetNodes(kOneZombie);
    const Ptr<Pet> pet = FightingPet(101);
    // Follows the pet's own row to its skin and on to the model name, so that the damaged copy
    // replaces exactly the prefab this pet loads. It has to be mounted before Begin, which loads
    // the look.
    const std::string look =
        PetSystem::Instance().GetPetSkinDataById(pet->petInfo->playerPetData->petSkin)->petSkinModel;
    // A damaged copy hides the packed one.
    Testing::MountAssets({{ResMgr::GetFullName(look + ResSuffix::prefab), "<Object"}});
    // Created before Begin so that it is already collecting when the look fails to load.
    Testing::ExpectedErrors errors;
    world.Begin();

    ASSERT_TRUE(BattlePetCtrl::Instance().battlePet);
    // The BattlePet exists even when its look failed, so code that holds one has to test petView
    // separately.
    EXPECT_FALSE(BattlePetCtrl::Instance().battlePet->petView);
    EXPECT_FALSE(errors.Take().empty()) << "the damaged look is logged";
}

/// Long enough for a pet to idle through its animations.
constexpr std::string_view kQuietNode = R"([{"taskInfos": [{"condition": "LiveNSecond", "args": "900"}]}])";

/// A fighting pet in a quiet battle, its owner at the origin.
class BattlePetFollowTest : public testing::Test {
protected:
    // The view exists only once Begin has made the fighter, so it is fetched last. A constructor
    // cannot use ASSERT_TRUE, which returns from the function, so each test checks the view
    // itself.
    BattlePetFollowTest() {
        world.SetNodes(kQuietNode);
        FightingPet(101);
        world.Begin();
        BattleWorld::PlaceRole(Vector3(0));
        view = BattlePetCtrl::Instance().battlePet->petView;
    }

    /// From the pet to its owner.
    float Distance() const {
        // Reads both positions anew on each call, so that a waiting condition sees the movement.
        return glm::distance(view->Owner().Position(), BattleMediation::role->Trans()->Position());
    }

    BattleWorld world;
    Ref<BattlePetView> view;
};

TEST_F(BattlePetFollowTest, APetRunsBackFromBeyondFiveAndFlashesBackFromBeyondFifteen) {
    ASSERT_TRUE(view);

    // Eight lies between the limits of five and fifteen, so the pet must run. The eighteen used
    // further down is past both, so it must flash.
    view->Blink2Target(Vector3(0, 0, 8));
    BattleWorld::WaitUntil([&] { return view->ContainsState(BattlePetState::Run); }, "the pet runs back");
    EXPECT_TRUE(view->canFlash) << "eight units away it runs, and does not flash";
    BattleWorld::WaitUntil([&] { return Distance() < 3; }, "the pet is back beside its owner");

    view->Blink2Target(Vector3(0, 0, 18));
    // canFlash turning false is the sign that a flash was used, which is why the running case
    // above expects it still true.
    BattleWorld::WaitUntil([&] { return !view->canFlash; }, "the pet flashes");
    EXPECT_LT(Distance(), 3) << "it flashes to just behind its owner";
}

TEST_F(BattlePetFollowTest, APetThatAChaseOrFlashLeftStoppedWalksAgainToFollowItsOwner) {
    ASSERT_TRUE(view);
    BattleWorld::WaitUntil([&] { return Distance() < 2; }, "the pet stands beside its owner");

    // Each place puts the owner about six units from the pet, first out to z = 6 and then back to
    // the origin. Movement is paused anew in both rounds, so following has to lift the pause each
    // time.
    for (const Vector3& place : {Vector3(0, 0, 6), Vector3(0)}) {
        view->PauseMove(true);  // as a chase or a flash to a monster leaves it
        BattleWorld::PlaceRole(place);
        BattleWorld::WaitUntil([&] { return Distance() < 2; }, "the pet catches up with its owner");
        EXPECT_TRUE(view->canFlash) << "six units away it walks back, and does not flash";
    }
}

TEST(BattlePetIdleTest, HarryIdlesThroughEveryAnimationAndHisLastSendsABreathWaveThreeUnitsAlongItsPoint) {
    constexpr int kHarry = 102;
    BattleWorld world;
    world.SetNodes(kQuietNode);
    PetSystem& pets = PetSystem::Instance();
    const Ptr<Pet> harry = pets.BornPet(kHarry);
    pets.ownedPets.push_back(harry);
    harry->Idle();
    harry->Battle();
    // Seeded before Begin so that the idles drawn in the battle come out the same in each run.
    Random::Shared().Seed(7);
    world.Begin();
    ASSERT_TRUE(BattlePetCtrl::Instance().battlePet && BattlePetCtrl::Instance().battlePet->petView);

    // The wave follows the last of the idles, which a draw that left out the last name would never reach.
    const auto waves = [] { return PoolableUtil::GetPoolList<SceneEffect>("Particle_HL_qigong_bo"); };
    ASSERT_TRUE(Loop::StepUntil([&] { return !waves().empty(); }, 300)) << "no wave in five minutes of idling";
    const Ref<SceneEffect> wave = waves().front();
    const Vector3 start = wave->Owner().Position();
    // Half a second in, the wave must have moved but not yet covered its three units. At 1.1
    // seconds in all it must have left the list of effects in use.
    Loop::Advance(0.5f);
    const float halfway = glm::distance(wave->Owner().Position(), start);
    EXPECT_GT(halfway, 0.5f);
    EXPECT_LT(halfway, 3);
    Loop::Advance(0.6f);
    EXPECT_TRUE(waves().empty()) << "the wave goes back to its pool when it has gone its way";
}

}  // namespace
}  // namespace Game
