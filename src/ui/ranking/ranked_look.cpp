/*
 * Turns a leaderboard equipment string into item objects and chooses from such a list the weapon
 * to show. The string is split into pieces, the leading number of a piece becomes an item, and
 * text that cannot be read ends as id 0 and is dropped. Ranks out of range likewise fall back to a
 * fixed value instead of failing.
 */
#include "ui/ranking/ranked_look.h"

#include <charconv>

#include "engine/base/text.h"
#include "framework/core/log/game_log.h"
#include "game/items/item_info.h"
#include "game/items/item_system.h"

namespace Game::UI {

int IdOf(const std::string& text) {
    int id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    // Trailing text spoils the number: "12" gives 12, but "12a" stops the parse early and gives 0.
    return error == std::errc{} && end == text.data() + text.size() ? id : 0;
}

std::vector<Ptr<IItemInfo>> DecodeEquipment(const std::string& equipment) {
    std::vector<Ptr<IItemInfo>> items;
    if (equipment.empty()) return items;
    for (const std::string& piece : Split(equipment, '|')) {
        // In "101_5_7|202" the ids are 101 and 202; what follows the first underscore is ignored.
        const std::vector<std::string> parts = Split(piece, '_');
        const int id = parts.empty() ? 0 : IdOf(parts.front());
        // Id 0 is not looked up and a null item is not kept, so the list can be shorter than the
        // string but holds no null.
        if (Ptr<IItemInfo> item = id != 0 ? ItemSystem::Instance().CreateItemInfo(id) : nullptr) {
            items.push_back(std::move(item));
        }
    }
    return items;
}

RoleRank RankOf(int roleRank) {
    const bool isKnown = roleRank >= 0 && roleRank <= static_cast<int>(RoleRank::PrusGod);
    return isKnown ? static_cast<RoleRank>(roleRank) : RoleRank::Soldier;
}

int ShownWeaponId(const std::vector<Ptr<IItemInfo>>& items) {
    std::vector<Ptr<IItemInfo>> weapons;
    for (const Ptr<IItemInfo>& item : items)
        if (item->type() == ItemType::Weapon) weapons.push_back(item);
    if (weapons.empty()) {
        GameLog::LogFormat("UI--->>>PlayerRank_PlayerWeaponInfo--->>>武器数据为空{0}", weapons.size());
        return 0;
    }
    for (const char* kind : {"Pistol", "Rifle"}) {
        // The kind is the outer loop, so a pistol late in the list still wins over a rifle before
        // it.
        for (const Ptr<IItemInfo>& weapon : weapons)
            if (weapon->subTypeString() == kind && weapon->id != 0) return weapon->id;
    }
    GameLog::LogFormat("UI--->>>PlayerRank_PlayerWeaponInfo--->>>武器Id{0},未找到可显示的武器（手枪，步枪）", 0);
    return 0;
}

}  // namespace Game::UI
