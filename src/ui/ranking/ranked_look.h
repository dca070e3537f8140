#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/data/enums/role_enums.h"
#include "game/namespace.h"

namespace Game {
class IItemInfo;
}

namespace Game::UI {

/// The booth of a player whose booth id is 0.
inline constexpr int kDefaultBooth = 301;

/// A whole decimal number, else 0.
int IdOf(const std::string& text);
/// The items of an equipment string "id_entry_entry|id", each made fresh from its id; an unreadable id reads as 0.
std::vector<Ptr<IItemInfo>> DecodeEquipment(const std::string& equipment);
/// The rank of a record; one that names no rank shows no circle.
RoleRank RankOf(int roleRank);
/// The gun that a ranked player's look holds: the first pistol, else the first rifle; 0, after a log line, when there
/// is neither.
int ShownWeaponId(const std::vector<Ptr<IItemInfo>>& items);

}  // namespace Game::UI
