/*
 * Runs a tree of skills that are bought level by level. Config rows describe the nodes, player
 * rows record the unlocked ones with their levels, and the DivineSkill nodes mirror both in
 * memory. An upgrade checks and pays the cost, raises the row, opens following nodes and swaps the
 * active entry ids in entryList; the node that asked then raises its own level. Row, node and
 * entryList have to change together, in upgrades as in a revert. Init builds the nodes before it
 * repairs old saves, because that repair unlocks nodes.
 */
#include "game/role/divine_skill_system.h"

#include <algorithm>
#include <string>

#include "engine/base/text.h"
#include "engine/core/format.h"
#include "framework/core/events/event_center.h"
#include "framework/core/log/game_log.h"
#include "framework/core/services/async_process.h"
#include "framework/core/text/splite_key.h"
#include "framework/core/text/type_cast_ex.h"
#include "game/data/config/role_data.h"
#include "game/data/data_system.h"
#include "game/data/enums/item_enums.h"
#include "game/data/event_id.h"
#include "game/data/player/player_level_data.h"
#include "game/data/player/player_role_data.h"
#include "game/engagement/achievement_system.h"
#include "game/engagement/red_dot_conditions.h"
#include "game/engagement/task_system.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/item_system.h"
#include "game/items/need_consumed_items.h"
#include "game/progression/player_system.h"
#include "game/progression/role/role_system.h"
#include "game/services/analytics.h"
#include "game/services/statistics_system.h"

namespace Game {
namespace {

/// The retired skills whose rows a save may still hold, and the gold that pays each one back by its level.
constexpr int kRetiredSkills[] = {2, 3, 4};
constexpr int kOldSaveLevel = 10;

// Levels below 4 pay 20000, levels 4 to 6 pay 70000 and higher ones 230000. Two retired skills at
// levels 5 and 8 thus return 300000 together.
int RetiredSkillRefund(int level) {
    if (level < 4) return 20000;
    if (level < 7) return 70000;
    return 230000;
}

// Serves the analytics report alone; chapters without a case share the default name.
std::string TreeSkillName(int chapterId) {
    switch (chapterId) {
        case 2:
            return "jianding";
        case 3:
            return "xiwang";
        case 4:
            return "anyi";
        default:
            return "chengzhang";
    }
}

// Empty pieces are dropped, so a node without predecessors gives an empty list rather than an id
// parsed from nothing.
std::vector<int> PreviousIds(const DivineSkillData& data) {
    std::vector<int> ids;
    for (const std::string& id : Split(data.previousId, SpliteKey::splite1)) {
        if (!id.empty()) ids.push_back(ToInt(id));
    }
    return ids;
}

Ptr<Table<PlayerDivineSkillData>> PlayerRows() {
    return DataSystem::GetPlayerTable<PlayerDivineSkillData>();
}

// Takes the combat score from before the change, so callers must read it before they touch any
// level.
void SendLevelChanged(float lastCombat) {
    EventCenter::SendEvent(EventType::Battle, EventID::DivineSkillLevelChanged, lastCombat);
}

}  // namespace

void DivineSkill::Init(int id) {
    DivineSkillSystem& system = DivineSkillSystem::Instance();
    data = system.GetDivineSkillData(id);
    const Ptr<PlayerDivineSkillData> row = system.GetPlayerDivineSkillData(id);
    // The existence of a row is what marks a node as unlocked; its level may still be 0.
    isUnlock = row != nullptr;
    curLevel = row ? row->curLevel : 0;
}

bool DivineSkill::TryLevelUp(const LevelUpCallback& callBack) {
    // On failure the system has already called the callback with the reason, so only success is
    // reported below.
    if (!DivineSkillSystem::Instance().TryLevelUp(data->divineSkillId, callBack)) return false;
    // The system raised the saved row; this raises the node's copy, before the callback can read
    // it.
    ++curLevel;
    if (callBack) callBack(LevelUpResult::Success, LevelUpFailedReason::None);
    return true;
}

void DivineSkill::Unlock() {
    isUnlock = true;
    curLevel = 0;
    DivineSkillSystem::Instance().UnlockNewDivineSkill(data->divineSkillId);
}

Ptr<AsyncProcess> DivineSkillSystem::Init(Ptr<AsyncProcess> process) {
    process->SetCompelete(false);
    divineSkillDataTable = DataSystem::GetConfigTable<DivineSkillData>();
    playerDivineSkillDataTable = PlayerRows();
    divineSkillDataList = divineSkillDataTable->All();
    ReadPlayerRows();
    // The nodes must exist before CheckPlayerData, which looks them up to mark the trees it opens.
    divineSkillList.clear();
    for (const Ptr<DivineSkillData>& row : divineSkillDataList) {
        const auto node = New<DivineSkill>();
        node->Init(row->divineSkillId);
        divineSkillList.push_back(node);
    }
    // InitPlayerEntryData appends, so without this a second Init would list each entry twice.
    entryList.clear();
    CheckPlayerData();
    InitPlayerEntryData();
    EventCenter::SendEvent(EventType::Battle, EventID::DivineSkillSystem);
    process->SetCompelete(true);
    return process;
}

// Unlocking inserts rows through the table, so the revert calls this again before it walks the
// list.
void DivineSkillSystem::ReadPlayerRows() {
    playerDivineSkillDataList = PlayerRows()->All();
}

Ptr<DivineSkillData> DivineSkillSystem::GetDivineSkillData(int id) const {
    return DataSystem::GetConfigTable<DivineSkillData>()->Where(
        [id](const DivineSkillData& row) { return row.divineSkillId == id; });
}

// Null means that the node is still locked.
Ptr<PlayerDivineSkillData> DivineSkillSystem::GetPlayerDivineSkillData(int id) const {
    return PlayerRows()->Where([id](const PlayerDivineSkillData& row) { return row.divineSkillId == id; });
}

Ptr<DivineSkill> DivineSkillSystem::FindNode(int id) const {
    const auto found = std::ranges::find_if(
        divineSkillList, [id](const Ptr<DivineSkill>& node) { return node->data && node->data->divineSkillId == id; });
    return found != divineSkillList.end() ? *found : nullptr;
}

// Groups are stored in level order, one for each level: with three groups, level 3 takes index 2,
// while levels 0 and 4 give nothing.
std::vector<int> DivineSkillSystem::LevelEntries(const DivineSkillData& data, int level) {
    const std::vector<std::string> groups = Split(data.entryIds, SpliteKey::splite2);
    if (level < 1 || level > std::ssize(groups)) return {};
    std::vector<int> ids;
    for (const std::string& id : Split(groups[level - 1], SpliteKey::splite1)) {
        if (!id.empty()) ids.push_back(ToInt(id));
    }
    return ids;
}

// Calls the callback for a failure only. Success is left to DivineSkill::TryLevelUp, which must
// first raise the node's level.
bool DivineSkillSystem::TryLevelUp(int id, const LevelUpCallback& callBack) {
    const auto fail = [&](LevelUpFailedReason reason) {
        if (callBack) callBack(LevelUpResult::Failed, reason);
        return false;
    };
    const Ptr<PlayerDivineSkillData> row = GetPlayerDivineSkillData(id);
    const Ptr<DivineSkillData> data = GetDivineSkillData(id);
    if (!row || !data) return fail(LevelUpFailedReason::Data);
    if (row->curLevel >= data->maxLevel) return fail(LevelUpFailedReason::Level);
    // The first level of the tutorial node skips every cost check and takes no payment.
    if (id == kTutorialNode && row->curLevel == 0) {
        LevelUp(id);
        return true;
    }

    const Ptr<NeedConsumedItems> cost = GetLevelUpNeedItemInfos(id);
    if (!cost->IsGoldEnough()) return fail(LevelUpFailedReason::Gold);
    if (!cost->IsSoulEnough()) return fail(LevelUpFailedReason::Soul);
    if (!IsEnoughPoint(id)) return fail(LevelUpFailedReason::Point);
    if (!cost->itemInfos.empty() && !cost->IsItemsEnough()) return fail(LevelUpFailedReason::Item);
    // This is the last step that can fail. Points are deducted after it, so a refused payment
    // leaves them untouched.
    if (!cost->TryConsumeItems(true)) return fail(LevelUpFailedReason::Item);

    PlayerSystem& player = PlayerSystem::Instance();
    player.SetDivineSkillCount(player.divineSkillCount() - data->costPoint);
    TaskSystem::Instance().UpdateTask(TaskSubType::UseDivineSkillPoint, {data->costPoint});
    LevelUp(id);
    return true;
}

void DivineSkillSystem::LevelUp(int id) {
    // Read before the row changes, since the event below reports the old score.
    const float lastCombat = RoleSystem::Instance().GetRoleCombatScore();
    const Ptr<PlayerDivineSkillData> row = GetPlayerDivineSkillData(id);
    const Ptr<DivineSkillData> data = GetDivineSkillData(id);
    if (!row || !data) return GameLog::LogErrorFormat("神性技能{0}没有数据", id);

    ++row->curLevel;
    PlayerRows()->Update(row);
    // A start point opens its followers on its first level only. Other nodes try on each level,
    // which does no harm because unlocked nodes are skipped.
    if (data->isStartPoint ? row->curLevel == 1 : row->curLevel > 0) UnlockFollowers(*data);

    // The new level's entries replace those of the level before. Going from {11, 12} to {12, 13}
    // the list becomes 11, 12, 12, 13 and then 12, 13.
    for (const int entry : LevelEntries(*data, row->curLevel)) {
        entryList.push_back(entry);
        GameLog::LogFormat("神性技能系统生效词条增加 id = {0}", entry);
    }
    if (row->curLevel > 1) {
        for (const int entry : LevelEntries(*data, row->curLevel - 1)) {
            // Removes one copy for each id, so the same entry held by another node stays in force.
            if (const auto found = std::ranges::find(entryList, entry); found != entryList.end()) {
                entryList.erase(found);
                GameLog::LogFormat("神性技能系统生效词条移除 id = {0}", entry);
            }
        }
    }
    for (const int entry : entryList)
        GameLog::LogFormat("神性技能系统生效词条有 id = {0}", entry);

    SendLevelChanged(lastCombat);
    const std::string skillName = TreeSkillName(data->chapterId);
    // For chapter 3, node 7 and new level 2 the node number reads xiwang_7_2.
    Analytics::Report("light_node", {{"skill_name", skillName},
                                     {"node_number", Format("{0}_{1}_{2}", skillName, id, row->curLevel)}});
}

// One raised predecessor is enough to open a node, even if it names several, but only within the
// same chapter.
void DivineSkillSystem::UnlockFollowers(const DivineSkillData& data) {
    for (const Ptr<DivineSkill>& node : divineSkillList) {
        if (node->isUnlock || !node->data || node->data->chapterId != data.chapterId) continue;
        const std::vector<int> previous = PreviousIds(*node->data);
        if (std::ranges::find(previous, data.divineSkillId) != previous.end()) node->Unlock();
    }
}

// False also when the node is locked or has no config row.
bool DivineSkillSystem::IsMaxLevel(int id) const {
    const Ptr<PlayerDivineSkillData> row = GetPlayerDivineSkillData(id);
    const Ptr<DivineSkillData> data = GetDivineSkillData(id);
    return row && data && row->curLevel >= data->maxLevel;
}

bool DivineSkillSystem::IsEnoughPoint(int id) const {
    const Ptr<DivineSkillData> data = GetDivineSkillData(id);
    return data && PlayerSystem::Instance().divineSkillCount() >= data->costPoint;
}

// Null when there is no config row. TryLevelUp has checked for the row before it uses the result.
Ptr<NeedConsumedItems> DivineSkillSystem::GetLevelUpNeedItemInfos(int id) const {
    const Ptr<DivineSkillData> data = GetDivineSkillData(id);
    if (!data) return nullptr;
    return ItemSystem::Instance().GetNeedItems(data->costItems, data->costGold, data->costSoul, 0);
}

void DivineSkillSystem::UnlockNewDivineSkill(int id) {
    // An existing row is left alone, so a repeated unlock cannot wipe its level.
    if (GetPlayerDivineSkillData(id)) return;
    const auto row = New<PlayerDivineSkillData>();
    row->divineSkillId = id;
    PlayerRows()->Insert(row);
}

void DivineSkillSystem::TryUnlockNewDivineSkillTree(int levelId) {
    for (const Ptr<DivineSkillData>& data : divineSkillDataList) {
        if (GetPlayerDivineSkillData(data->divineSkillId)) continue;
        if (data->unlockLevelId == levelId && data->isStartPoint) {
            const auto row = New<PlayerDivineSkillData>();
            row->divineSkillId = data->divineSkillId;
            // This mark makes a revert keep the row and set it to level 0; rows without it are
            // deleted.
            row->isStartPoint = true;
            PlayerRows()->Insert(row);
            // The row is already inserted, so the node is only brought into line with it.
            if (const Ptr<DivineSkill> node = FindNode(data->divineSkillId)) {
                node->isUnlock = true;
                node->curLevel = 0;
            }
        }
        RedDotDivineSkill::isTreeUnlock = true;
    }
}

void DivineSkillSystem::RevertDivineSkillTree(const RevertCallback& callBack) {
    const float lastCombat = RoleSystem::Instance().GetRoleCombatScore();
    // With no node raised above level 0 there is nothing to give back, so it leaves before a card
    // is spent and without calling the callback.
    if (std::ranges::none_of(divineSkillList,
                             [](const Ptr<DivineSkill>& node) { return node->isUnlock && node->curLevel > 0; })) {
        return;
    }
    ReadPlayerRows();
    if (playerDivineSkillDataList.empty()) return;
    // The card is taken after the other checks; from here on the revert runs to its end.
    if (!BackPackSystem::Instance().TryCostItem(ItemType::Consumables, ConsumablesType::SkillRevertCard, 1)) return;

    int points = 0;
    int soul = 0;
    int gold = 0;
    std::vector<Ptr<IItemInfo>> items;
    for (const Ptr<PlayerDivineSkillData>& row : playerDivineSkillDataList) {
        const Ptr<DivineSkillData> data = GetDivineSkillData(row->divineSkillId);
        const int level = row->curLevel;
        if (!data || level <= 0) continue;
        // Each level costs the same, so the refund is the level times the cost: level 3 at 2
        // points returns 6.
        points += level * data->costPoint;
        soul += level * data->costSoul;
        gold += level * data->costGold;
        for (const std::string& pair : Split(data->costItems, SpliteKey::splite4)) {
            const std::vector<std::string> idAndCount = Split(pair, SpliteKey::splite1);
            // Skips pieces without a count, which includes the empty piece of a node that costs no
            // items.
            if (idAndCount.size() < 2) continue;
            const int copies = level * ToInt(idAndCount[1]);
            // Each copy becomes an item of its own: a count of 2 at level 3 makes 6. An id for
            // which no item can be created is passed over.
            for (int i = 0; i < copies; ++i) {
                if (const Ptr<IItemInfo> item = ItemSystem::Instance().CreateItemInfo(ToInt(idAndCount[0]))) {
                    items.push_back(item);
                }
            }
        }
    }

    PlayerSystem& player = PlayerSystem::Instance();
    player.SetDivineSkillCount(player.divineSkillCount() + points);
    // Points and items come back in full, soul and gold by half. The half is taken from the whole
    // sum and rounded down, so 75 returns 37.
    const int halfSoul = soul / 2;
    const int halfGold = gold / 2;
    player.AddCurrency(halfSoul, halfGold, 0, 0);
    if (!items.empty()) BackPackSystem::Instance().TryAddItem(items);

    for (const Ptr<DivineSkill>& node : divineSkillList) {
        if (!node->isUnlock) continue;
        node->curLevel = 0;
        // Unlocked start points stay open at level 0; other nodes must be reached again through
        // their predecessors.
        node->isUnlock = node->data && node->data->isStartPoint;
    }
    // The saved rows follow the same rule as the nodes above, so the next Init finds the same
    // state.
    for (const Ptr<PlayerDivineSkillData>& row : playerDivineSkillDataList) {
        if (!row->isStartPoint) {
            PlayerRows()->Delete(row);
            continue;
        }
        row->curLevel = 0;
        PlayerRows()->Update(row);
    }
    // No node has a level any more, so no entry can remain in force.
    entryList.clear();

    // Reports the halves that were really paid, not the full sums.
    if (callBack) callBack(points, halfSoul, halfGold, items);
    SendLevelChanged(lastCombat);
    Analytics::Report("reset_skill", {{"reset_res", "success"}});
}

// The result follows the order of the ids in the config row; ids without a node are left out.
std::vector<Ptr<DivineSkill>> DivineSkillSystem::GetPreviousDivineSkills(int id) const {
    std::vector<Ptr<DivineSkill>> previous;
    const Ptr<DivineSkillData> data = GetDivineSkillData(id);
    if (!data) return previous;
    for (const int previousId : PreviousIds(*data)) {
        for (const Ptr<DivineSkill>& node : divineSkillList) {
            if (node->data && node->data->divineSkillId == previousId) previous.push_back(node);
        }
    }
    return previous;
}

void DivineSkillSystem::CheckPlayerData() {
    PlayerSystem& player = PlayerSystem::Instance();
    // Only a save with neither rows nor points is treated as predating the tree. The points
    // granted below make the second test fail at the next start, so they are not granted again.
    if (PlayerRows()->Count() == 0 && player.divineSkillCount() == 0) {
        const int level = player.level();
        if (level > kOldSaveLevel) {
            // One point for each level after the first: a save at level 15 receives 14, while one
            // at level 10 receives none here.
            player.SetDivineSkillCount(player.divineSkillCount() + level - 1);
            player.SetDivineSkillTotalCount(player.divineSkillTotalCount() + level - 1);
        }
        // A save at level 0 has earned no point rather than owing one.
        const int earned = std::max(level - 1, 0);
        AchievementSystem::Instance().UpdateAchievement(AchievementSubType::AchievementGetDivineSkillPoint, {earned});
        StatisticsSystem::Instance().UpdateData(StatisticsType::DivineSkillPoint, earned);
        // Replays the levels already passed, so that trees which open on them are not lost to an
        // old save. Levels that no config row names are skipped.
        for (const Ptr<PlayerLevelData>& passed : DataSystem::GetPlayerTable<PlayerLevelData>()->WhereList(
                 [](const PlayerLevelData& row) { return row.isPass; })) {
            for (const Ptr<DivineSkillData>& data : divineSkillDataList) {
                if (data->unlockLevelId == passed->levelId) TryUnlockNewDivineSkillTree(passed->levelId);
            }
        }
    }
    // Runs for every save, whether or not the block above applied.
    CompensateRetiredSkills();
}

void DivineSkillSystem::CompensateRetiredSkills() {
    const auto skills = DataSystem::GetPlayerTable<PlayerSkillData>();
    std::vector<Ptr<PlayerSkillData>> retired = skills->WhereList([](const PlayerSkillData& row) {
        return std::ranges::find(kRetiredSkills, row.skillId) != std::end(kRetiredSkills);
    });
    int refund = 0;
    for (auto it = retired.rbegin(); it != retired.rend(); ++it) {
        refund += RetiredSkillRefund((*it)->level);
        // Deleting the row is what keeps the refund from being paid again at the next start.
        skills->Delete(*it);
    }
    // Set even when it is 0, so the field reflects this check and not an earlier one.
    playerCompensation = refund;
    if (refund > 0) PlayerSystem::Instance().AddCurrency(0, refund, 0, 0);
}

// Adds only the group of the current level, the same state that LevelUp leaves behind: a node
// saved at level 3 brings its third group and not the first two.
void DivineSkillSystem::InitPlayerEntryData() {
    for (const Ptr<PlayerDivineSkillData>& row : playerDivineSkillDataList) {
        const Ptr<DivineSkillData> data = GetDivineSkillData(row->divineSkillId);
        if (!data || row->curLevel <= 0) continue;
        const std::vector<int> ids = LevelEntries(*data, row->curLevel);
        entryList.insert(entryList.end(), ids.begin(), ids.end());
    }
}

}  // namespace Game
