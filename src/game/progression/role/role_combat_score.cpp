/*
 * Adds up the combat score of the player's role and, separately, that of a single piece described
 * by text. GetRoleCombatScore sums the stored base score, the equipped items, the worn role and
 * melee skins, the passive skill and the divine skills, where a skin or skill that is not found
 * adds 0. GetCombatScore works from ids and configuration data, so the piece need not be equipped.
 */
#include "engine/base/text.h"
#include "framework/core/log/game_log.h"
#include "framework/core/text/splite_key.h"
#include "framework/core/text/type_cast_ex.h"
#include "game/data/data_system.h"
#include "game/items/equipment/equipment_info.h"
#include "game/progression/player_system.h"
#include "game/progression/role/role_system.h"
#include "game/progression/role/skin.h"
#include "game/role/entries/entry_system.h"

namespace Game {
namespace {

float SkinScore(int skinId) {
    const Ptr<Skin> skin = Skin::GetSkin(skinId);
    return skin ? skin->CombatScore() : 0;
}

/// Reads the tables, since the score is asked for before the divine-skill system has started.
int DivineSkillScore(const PlayerDivineSkillData& node) {
    const auto data = DataSystem::GetConfigTable<DivineSkillData>()->Where(
        [&](const DivineSkillData& row) { return row.divineSkillId == node.divineSkillId; });
    // Grows linearly with the level: level 3 at a score of 40 gives 120. A node without a
    // configured skill gives 0.
    return data ? node.curLevel * data->score : 0;
}

// An empty result means that no row has the id, which a plain score of 0 could not tell apart.
template <class Row>
std::optional<float> ScoreOfRow(int id) {
    const auto data = DataSystem::GetConfigTable<Row>()->Where([id](const Row& row) { return row.ID == id; });
    return data ? std::optional(data->combatScore) : std::nullopt;
}

}  // namespace

float RoleSystem::GetRoleCombatScore() const {
    const PlayerSystem& player = PlayerSystem::Instance();
    float score = player.baseCombatScoreFinally();
    for (const auto& equipment : GetEquippedItems<IEquipmentInfo>()) {
        score += equipment->combatScore;
    }
    score += SkinScore(player.curSkin());
    score += SkinScore(player.curMeleeWeaponSkin());
    if (curPassiveSkill && curPassiveSkill->skillUpgradData) score += curPassiveSkill->skillUpgradData->combat;
    for (const auto node : DataSystem::GetPlayerTable<PlayerDivineSkillData>()->Rows()) {
        score += DivineSkillScore(*node);
    }
    return score;
}

float RoleSystem::GetCombatScore(std::string_view equipInfo, EquipmentType equipmentType) const {
    const std::vector<int> ids = TypeCastEx::ToIntList(Split(equipInfo, SpliteKey::splite1));
    // The first id is the piece and the rest are its entries, so the text must hold at least one
    // id.
    const int itemId = ids.front();
    const std::optional<float> itemScore =
        equipmentType == EquipmentType::Weapon ? ScoreOfRow<WeaponData>(itemId) : ScoreOfRow<ArmorCoreData>(itemId);
    if (!itemScore) {
        GameLog::LogErrorFormat("角色系统--->>>GetWeaponCombatScore--->>>找不到id={0}的装备数据", itemId);
        return 0;
    }

    float score = *itemScore;
    if (ids.size() == 1) {
        GameLog::LogFormat("角色系统--->>>GetWeaponCombatScore--->>>id={0}的装备没有词条,战力=装备战力={1}", itemId,
                           score);
        return score;
    }

    // An unknown entry is logged and skipped, whereas an unknown piece has already returned 0
    // above. A piece of 100 with entries of 20, 15 and one unknown scores 135.
    for (const int entryId : std::span(ids).subspan(1)) {
        if (const auto entry = EntrySystem::Instance().GetEntryDataById(entryId)) {
            score += entry->combatScore;
        } else {
            GameLog::LogErrorFormat("角色系统--->>>GetWeaponCombatScore--->>>找不到id={0}的词条数据", entryId);
        }
    }
    GameLog::LogFormat("角色系统--->>>GetWeaponCombatScore--->>>id={0}的装备有词条,战力=装备战力+词条战力={1}", itemId,
                       score);
    return score;
}

}  // namespace Game
