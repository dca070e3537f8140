/*
 * Describes the pet, exploring and pet-skin rows to reflection, fills new pets as an egg or as
 * hatching, and builds the starting skin.
 */
#include "game/data/player/player_pet_data.h"

#include "engine/core/reflection.h"
#include "framework/core/geometry/math_util.h"
#include "framework/core/time/time_util.h"
#include "game/data/config/pet_data.h"
#include "game/data/player/new_player.h"

namespace Game {

TORVEX_TYPE(PlayerPetData, SQLData, curState, curStateStartTime, redDotState, petId, guid, level, intensifyLevel,
            curStateDuration, seekAreaId, name, petSkin, reNameCount, curExp, seekStateTime, fastSeekCount,
            fastAdCount);

void PlayerPetData::InitByPetData(const PetData& petData) {
    petId = petData.ID;
    guid = MathUtil::GetGUID();
    name = petData.name;
    petSkin = petData.petSkin;
    level = 1;
    intensifyLevel = 1;
    curState = PetState::Egg;
    curStateStartTime = TimeUtil::NetNow();
    curStateDuration = 0;
}

void PlayerPetData::InitIncubatingByPetData(const PetData& petData) {
    // Has to come first, because it sets the state to Egg and the duration to 0, which the next
    // lines replace. The start time it sets then serves as the start of hatching.
    InitByPetData(petData);
    curState = PetState::Incubating;
    curStateDuration = petData.incubationDuration;
}

// Levels start at 1, so 0 marks a row that never had the field filled. The result is true only
// when the row was changed.
bool PlayerPetData::DataDetection() {
    if (intensifyLevel != 0) return false;
    intensifyLevel = 1;
    return true;
}

TORVEX_TYPE(PlayerPetSeekData, SQLData, fastSeekCount, seekCount, redRewardId, orangeRewardId, allFastSeekCount,
            seekTime);

TORVEX_TYPE(PlayerPetSkinData, SQLData, petSkinID, redDotState);

std::vector<Ptr<PlayerPetSkinData>> PlayerPetSkinData::Default() {
    const auto row = New<PlayerPetSkinData>();
    row->petSkinID = NewPlayer::kPetSkin;
    row->redDotState = RedDotState::Clicked;
    return {row};
}

}  // namespace Game
