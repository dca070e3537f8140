#pragma once

#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "framework/data/sql_data.h"
#include "framework/ui/red_dot/red_dot_data.h"
#include "game/data/enums/pet_enums.h"
#include "game/namespace.h"

namespace Game {

struct PetData;

/// A pet that the player owns, from the egg on.
struct PlayerPetData : SQLData, IRedDotData {
    PetState curState = PetState::Egg;  // at most one pet is in Battle
    DateTime curStateStartTime;         // network time
    int petId = 0;
    std::string guid;
    int level = 0;
    int intensifyLevel = 0;    // from 1
    int curStateDuration = 0;  // seconds, while incubating or exploring
    int seekAreaId = 0;        // the area explored last
    std::string name;
    int petSkin = 0;  // PetSkinData id
    int reNameCount = 0;
    int curExp = 0;
    DateTime seekStateTime;  // network time from which its yields are counted
    int fastSeekCount = 0;   // fast explorations today
    int fastAdCount = 0;     // those paid for by an advert

    /// Fills a new row for a pet given as an egg.
    void InitByPetData(const PetData& petData);
    /// Fills a new row for a pet that starts hatching now.
    void InitIncubatingByPetData(const PetData& petData);
    /// Raises enhancement level 0 to 1.
    bool DataDetection() override;
};

/// The exploring counters. The pet system inserts the one row.
struct PlayerPetSeekData : SQLData {
    int fastSeekCount = 0;
    int seekCount = 0;
    int redRewardId = 0;
    int orangeRewardId = 0;
    int allFastSeekCount = 0;
    DateTime seekTime;
};

/// A pet skin that the player owns.
struct PlayerPetSkinData : SQLData {
    int petSkinID = 0;
    RedDotState redDotState = RedDotState::None;

    static std::vector<Ptr<PlayerPetSkinData>> Default();
};

}  // namespace Game
