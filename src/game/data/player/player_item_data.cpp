/*
 * Describes the equipment, backpack and experience-card rows to reflection, and builds the two
 * weapons that a fresh save wears.
 */
#include "game/data/player/player_item_data.h"

#include "engine/core/reflection.h"
#include "framework/core/geometry/math_util.h"
#include "game/data/enums/equipment_enums.h"
#include "game/data/player/new_player.h"

namespace Game {
namespace {

// The enum's name is stored, not its number, so renaming a WeaponType value would orphan saved
// rows. Each call draws its own guid; entryInfo stays empty and enhanceLevel 0.
Ptr<PlayerEquippedData> WornWeapon(int itemId, WeaponType type) {
    const auto row = New<PlayerEquippedData>();
    row->itemId = itemId;
    row->itemType = ItemType::Weapon;
    row->subType = EnumName(type);
    row->guid = MathUtil::GetGUID();
    return row;
}

}  // namespace

TORVEX_TYPE(PlayerEquippedData, SQLData, itemId, itemType, subType, guid, entryInfo, enhanceLevel);

std::vector<Ptr<PlayerEquippedData>> PlayerEquippedData::Default() {
    return {WornWeapon(NewPlayer::kPistol, WeaponType::Pistol), WornWeapon(NewPlayer::kRifle, WeaponType::Rifle)};
}

TORVEX_TYPE(PlayerEquipRandomEntryData, SQLData, itemGUID, randomEntryCount);

TORVEX_TYPE(TxPlayerBackPackData, SQLData, itemId, itemType, count, guid, level, enhanceLevel, refineLevel, args,
            redDotState);

// Naming TxPlayerBackPackData as the base brings in its columns, so only entryInfo is listed here.
TORVEX_TYPE(PlayerBackPackData, TxPlayerBackPackData, entryInfo);

TORVEX_TYPE(TxPlayerBackPackData2, SQLData, itemId, itemType, subType, count);

TORVEX_TYPE(PlayerBackupBackpackData, TxPlayerBackPackData2);

TORVEX_TYPE(PlayerExpCardData, SQLData, itemId, fac, endTime);

}  // namespace Game
