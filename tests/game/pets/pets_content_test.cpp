/*
 * Starts the game on the configuration that StartedGame loads and checks the relations between pet
 * rows that the code depends on. The first test walks from eggs and pets to the skins, skills,
 * levels, enhancements and rewards they refer to. The second hands out the rewards of two levels
 * and looks at the pets that arrive.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "engine/base/text.h"
#include "framework/core/log/game_log.h"
#include "framework/core/text/splite_key.h"
#include "framework/core/text/type_cast_ex.h"
#include "game/data/config/level_data.h"
#include "game/data/config/role_data.h"
#include "game/data/data_system.h"
#include "game/items/rewards/reward.h"
#include "game/pets/pet_system.h"
#include "game/support/started_game.h"

namespace Game {
namespace {

template <class T>
bool Has(const std::predicate<const T&> auto& predicate) {
    // Where gives something that converts to false when no row matches, so one matching row is
    // enough.
    return static_cast<bool>(DataSystem::GetConfigTable<T>()->Where(predicate));
}

/// The packer checks that ids exist; these are the rules between the rows that it cannot see.
TEST(PetsContentTest, EveryPetHasItsRowsAndEveryEggSumsToOne) {
    Testing::StartedGame game;
    game.Start();
    const PetSystem& pets = PetSystem::Instance();
    // Has to be changed together with the config when a pet is added or removed.
    EXPECT_EQ(pets.petDatas.size(), 6u);

    for (const Ptr<PetEggData>& egg : pets.petEggDatas) {
        float sum = 0;
        for (const std::string& entry : Split(egg->getProbability, SpliteKey::splite4)) {
            const std::vector<std::string> parts = Split(entry, SpliteKey::splite1);
            EXPECT_TRUE(pets.GetPetDataById(TypeCastEx::ToInt(parts.at(0)))) << egg->ID;
            sum += TypeCastEx::ToFloat(parts.at(1));
        }
        // A total below 1 would leave draws without a pet: shares of 0.3 and 0.3 give pet 0 for a
        // draw of 70.
        EXPECT_FLOAT_EQ(sum, 1) << egg->ID;
    }

    for (const Ptr<PetData>& pet : pets.petDatas) {
        const int id = pet->ID;
        EXPECT_TRUE(pets.GetPetSkinDataById(pet->petSkin)) << id;
        EXPECT_TRUE(pets.GetPetSkillDataById(pet->skill)) << id;
        EXPECT_TRUE(Has<RoleSkillData>([&](const RoleSkillData& row) {
            return row.ID == pet->roleSkill && row.type == RoleSkillType::Active;
        })) << id;
        for (int level = 1; level <= pet->maxIntensifyLevel; ++level) {
            EXPECT_TRUE(Has<RoleSkillUpgradData>([&](const RoleSkillUpgradData& row) {
                return row.skillId == pet->roleSkill && row.level == level;
            })) << id
                << " role skill level " << level;
        }
        // Starts at 2, unlike the role skill rows, because an enhancement row is looked up by the
        // level to be reached and a pet begins at 1.
        for (int level = 2; level <= pet->maxIntensifyLevel; ++level) {
            EXPECT_TRUE(Has<PetIntensifyData>([&](const PetIntensifyData& row) {
                return row.petId == id && row.level == level;
            })) << id
                << " enhancement " << level;
        }
        for (int level = 1; level <= pet->maxLevle; ++level) {
            EXPECT_TRUE(Has<PetUpgradData>([&](const PetUpgradData& row) { return row.level == level; })) << level;
        }
        EXPECT_TRUE(Has<PetSeekRewardData>([&](const PetSeekRewardData& row) { return row.quality == pet->quality; }))
            << id;
    }

    for (const Ptr<PetSeekData>& area : DataSystem::GetConfigTable<PetSeekData>()->All()) {
        EXPECT_EQ(area->ID, area->areaId) << "an area is locked by its ID and found again by its areaId";
    }
}

TEST(PetsContentTest, TheFirstClearsOf110105And110200BringTheGreenAndTheBlueEgg) {
    Testing::StartedGame game;
    game.SkipTutorial();
    game.Start();
    GameLog::SetEnable(true);
    PetSystem& pets = PetSystem::Instance();
    // With no pets at the start, the last entry read below can be taken for the one just given.
    ASSERT_TRUE(pets.ownedPets.empty());
    for (const auto& [levelId, petIds] : {std::pair{110105, std::vector{101, 102}}, {110200, std::vector{103, 105}}}) {
        const Ptr<LevelData> level = DataSystem::GetConfigTable<LevelData>()->Where(
            [levelId](const LevelData& row) { return row.ID == levelId; });
        Reward::CreateReward(level->reward1, RewardFrom::Other)->GetReward();
        // On the second pass the first pet already satisfies this, so the final count of 2 is what
        // proves that both rewards gave one.
        ASSERT_FALSE(pets.ownedPets.empty()) << levelId;
        const int petId = pets.ownedPets.back()->petInfo->basicData->ID;
        EXPECT_TRUE(std::ranges::find(petIds, petId) != petIds.end()) << levelId << " gave " << petId;
    }
    EXPECT_EQ(pets.ownedPets.size(), 2u);
}

}  // namespace
}  // namespace Game
