/*
 * Checks the texts shown for a pet: a clock, a role skill's description and the pet's name. The
 * fixture builds one skill row whose format exposes its four places, and the tests change that row
 * or the pet to see what reaches the text.
 */
#include <gtest/gtest.h>

#include "game/data/config/role_data.h"
#include "game/items/item_system.h"
#include "game/pets/pet_texts.h"
#include "game/pets/pet_world.h"

namespace Game {
namespace {

class PetTextsTest : public PetWorld {
protected:
    static constexpr int kRoleSkill = 12;

    PetTextsTest() {
        // Before the texts are loaded a key is its own text, so this key is the format.
        data.AddRows<RoleSkillData>("ID,type,skillName,describe\n12,Active,RoleSkill_ShockWave,{0}/{1}/{2}/{3}");
        StartPets();
        row.skillId = kRoleSkill;
        // Fills places 0 to 2; place 3 has no value and comes out empty, hence the slash at the
        // end of the expected texts.
        row.describeValue = "3_7_9";
        row.args = "0_0.5";
    }

    RoleSkillUpgradData row;
};

TEST_F(PetTextsTest, TheClockShowsHoursWithinTheDayMinutesAndSecondsInTwoDigits) {
    // 90061 is a day of 86400 s plus 3661, so it reads the same as 3661.
    for (const auto& [seconds, text] :
         {std::pair{0, "00:00:00"}, {59, "00:00:59"}, {3661, "01:01:01"}, {90061, "01:01:01"}, {86399, "23:59:59"}}) {
        EXPECT_EQ(PetTexts::Clock(seconds), text) << seconds;
    }
}

TEST_F(PetTextsTest, TheArcShootersSecondValueIsAShareOfItsDamageExceptOnTheCard) {
    const Ptr<Pet> arc = Hatched(kPinkEgg);
    const Ptr<Pet> melee = Hatched(kGreenEgg);
    using enum PetTexts::SkillValues;
    // The 0.5 in args is the share: 0.5 * 31 gives 15.50 in place of the 7, while the melee pet
    // keeps the 7.
    EXPECT_EQ(PetTexts::SkillDescribe(*arc, row, Information), "3/15.50/9/") << "half of 30 + 1";
    EXPECT_EQ(PetTexts::SkillDescribe(*melee, row, Information), "3/7/9/");

    const std::string colour = ItemSystem::GetColorByQuality(Quality::Pink).ToString().substr(0, 7);
    const std::string seven = "<color=" + colour + ">7</color>";
    EXPECT_NE(PetTexts::SkillDescribe(*arc, row, Card).find(seven), std::string::npos);
    EXPECT_NE(PetTexts::SkillDescribe(*arc, row, Column).find("<color=" + colour + ">15.50</color>"),
              std::string::npos);

    row.skillId = 99;
    EXPECT_EQ(PetTexts::SkillDescribe(*arc, row, Column), "") << "no such role skill";
}

TEST_F(PetTextsTest, NamesAreTheStoredOnesUntilTheyAreTextKeys) {
    const Ptr<Pet> pet = Hatched(kGreenEgg);
    EXPECT_EQ(PetTexts::DisplayName(*pet), "pet_green");
    EXPECT_EQ(PetTexts::StoredName(*pet), "pet_green");
    pet->Rename("Biscuit");
    EXPECT_EQ(PetTexts::DisplayName(*pet), "Biscuit");
    EXPECT_EQ(PetTexts::StoredName(*pet), "Biscuit");
}

}  // namespace
}  // namespace Game
