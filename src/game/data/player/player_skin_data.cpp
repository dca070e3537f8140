/*
 * Lists for reflection the fields of the skin, fragment, head picture and decoration rows, and
 * builds what a new player owns from the ids in NewPlayer. Fragments get no first row.
 */
#include "game/data/player/player_skin_data.h"

#include "engine/core/reflection.h"
#include "game/data/player/new_player.h"

namespace Game {
namespace {

// Builds an owned skin that is already worn, with its red dot in the Clicked state. Enhancement
// stays at 0 and the trial flag at false, so it counts as owned.
Ptr<PlayerSkinData> WornSkin(int skinId, SkinType type) {
    const auto row = New<PlayerSkinData>();
    row->skinId = skinId;
    row->type = type;
    row->isEquip = true;
    row->redDotState = RedDotState::Clicked;
    return row;
}

}  // namespace

TORVEX_TYPE(PlayerSkinData, SQLData, skinId, type, isEquip, redDotState, enhanceLevel, isFreeTrial);

// Each row has a different type, which keeps the rule of at most one worn skin per type.
std::vector<Ptr<PlayerSkinData>> PlayerSkinData::Default() {
    return {
        WornSkin(NewPlayer::kRoleSkin, SkinType::Role),
        WornSkin(NewPlayer::kMeleeWeaponSkin, SkinType::MeleeWeapon),
        WornSkin(NewPlayer::kBooth, SkinType::Booth),
        WornSkin(NewPlayer::kBattleEndAnimation, SkinType::BattleEndAnimation),
    };
}

TORVEX_TYPE(PlayerSkinFragmentData, SQLData, fragmentID, count, type, skinID, redDotState);

TORVEX_TYPE(PlayerHeadPictureData, SQLData, headPictureId, redDotState);

std::vector<Ptr<PlayerHeadPictureData>> PlayerHeadPictureData::Default() {
    const auto row = New<PlayerHeadPictureData>();
    row->headPictureId = NewPlayer::kHeadPicture;
    row->redDotState = RedDotState::Clicked;
    return {row};
}

TORVEX_TYPE(PlayerRoleGarnisherData, SQLData, roleGarnisherId, isEquipment, redDotState);

std::vector<Ptr<PlayerRoleGarnisherData>> PlayerRoleGarnisherData::Default() {
    const auto row = New<PlayerRoleGarnisherData>();
    row->roleGarnisherId = NewPlayer::kRoleGarnisher;
    // The only starting decoration is worn at once, within the limit of one.
    row->isEquipment = true;
    row->redDotState = RedDotState::Clicked;
    return {row};
}

}  // namespace Game
