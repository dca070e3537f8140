#pragma once

#include <vector>

#include "framework/data/sql_data.h"
#include "framework/ui/red_dot/red_dot_data.h"
#include "game/data/enums/skin_enums.h"
#include "game/namespace.h"

namespace Game {

/// A skin that the player owns or has on trial.
struct PlayerSkinData : SQLData, IRedDotData {
    int skinId = 0;
    SkinType type = SkinType::Role;
    bool isEquip = false;  // at most one of each type
    int enhanceLevel = 0;
    bool isFreeTrial = false;  // lent, and not counted as owned

    static std::vector<Ptr<PlayerSkinData>> Default();
};

/// The fragments held of one kind.
struct PlayerSkinFragmentData : SQLData {
    int fragmentID = 0;  // their item id
    int count = 0;
    SkinFragmentType type = SkinFragmentType::General;
    int skinID = 0;  // 0 for General fragments
    RedDotState redDotState = RedDotState::None;
};

/// A head picture, frame, pendant or background that the player owns.
struct PlayerHeadPictureData : SQLData {
    int headPictureId = 0;
    RedDotState redDotState = RedDotState::None;

    static std::vector<Ptr<PlayerHeadPictureData>> Default();
};

/// A decoration that the player owns.
struct PlayerRoleGarnisherData : SQLData {
    int roleGarnisherId = 0;
    bool isEquipment = false;  // at most one is worn
    RedDotState redDotState = RedDotState::None;

    static std::vector<Ptr<PlayerRoleGarnisherData>> Default();
};

}  // namespace Game
