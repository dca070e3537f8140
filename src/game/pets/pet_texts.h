#pragma once

#include <string>

#include "game/namespace.h"

namespace Game {

class Pet;
struct RoleSkillUpgradData;

/// The texts that the pet screens share.
namespace PetTexts {

/// Hours within the day, minutes and seconds, each of at least two digits: 90061 s is "01:01:01".
std::string Clock(int seconds);

/// The name on the cards and in the info column: the stored name, localised when it is a text key.
std::string DisplayName(const Pet& pet);
/// The name after a rename or an enhancement: the localised kind's name while the stored name is that key, else the
/// stored name as it is.
std::string StoredName(const Pet& pet);

/// How a screen shows the values of the role skill's description.
enum class SkillValues {
    Card,         // tinted, as the configuration gives them
    Column,       // tinted, the arc shooter's second value worked out from its damage
    Information,  // bare, the arc shooter's second value worked out from its damage
};

/// The description of the role skill that the pet gives, at the level of `row`.
std::string SkillDescribe(const Pet& pet, const RoleSkillUpgradData& row, SkillValues values);

}  // namespace PetTexts

}  // namespace Game
