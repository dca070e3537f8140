/*
 * Runs the story: it plays the level named by ID, tracks that level's star tasks and settles
 * everything a win brings. OnRestart loads the unfinished star tasks, and OnGameEnd later counts
 * those fulfilled. A win then goes through a fixed order of gift ticket, pass, progress, stars,
 * listeners, reward and the next level's unlocking, where the ticket depends on the record as it
 * was before the pass.
 */
#include "game/modes/battle_mode_main.h"

#include <algorithm>

#include "engine/base/text.h"
#include "engine/core/reflection.h"
#include "game/battle/battle_flow.h"
#include "game/battle/level/known_levels.h"
#include "game/battle/level/level_info.h"
#include "game/data/config/common_data.h"
#include "game/data/event_id.h"
#include "game/data/player/player_cache_data.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/item_info.h"
#include "game/items/item_system.h"
#include "game/progression/level_system.h"
#include "game/progression/levels/star_task.h"
#include "game/progression/player_system.h"
#include "game/shop/iap_system.h"
#include "game/startup/common_system.h"

namespace Game {

TORVEX_TYPE(BattleMode_Main, BattleModeBase);

namespace {

constexpr char kRankListKey[] = "RankList";

/// The more the player has paid, the better the ticket; 0 for none.
int GiftTicketFor(double totalPay) {
    // The text holds pay thresholds, a bar, then items, each list split by underscores. With
    // "10_50_100|7_8_9" and 60 paid, two thresholds are reached and the second item, 8, is chosen.
    const std::vector<std::string> halves = Split(CommonSystem::Instance().commonData->giftTicketStr, '|');
    if (halves.size() < 2) return 0;

    const std::vector<std::string> items = Split(halves[1], '_');
    const auto reached = std::ranges::count_if(Split(halves[0], '_'),
                                               [&](const std::string& paid) { return totalPay >= ToFloat(paid); });
    // The count is one-based, hence the minus one. No threshold reached, or more reached than
    // there are items, gives 0.
    return reached >= 1 && reached <= std::ssize(items) ? ToInt(items[reached - 1]) : 0;
}

void GrantGiftTicket(const LevelData& level) {
    const Ptr<PlayerLevelData> record = LevelSystem::Instance().GetPlayerLevelData(level.ID);
    // Only a level not yet passed gives a ticket, so this must run before PassLevel; replaying a
    // passed level gives none.
    if (!level.isGiftTicket || !record || record->isPass) return;

    const int ticket = GiftTicketFor(IapSystem::Instance().GetTotalPay());
    if (ticket == 0) return;
    BattleMode_Main::itemid = ticket;
    BackPackSystem::Instance().TryAddItem(ItemSystem::Instance().CreateItemInfo(ticket), 1);
}

void OpenRankList(int chapter) {
    const auto table = DataSystem::GetPlayerTable<PlayerCacheData>();
    const auto marksIt = [&](const PlayerCacheData& row) {
        return row.type == PlayerCacheType::BattleModeCache && row.key == kRankListKey && ToInt(row.value6) == chapter;
    };
    // One row per chapter marks the ranking as open, so winning the same level again adds no
    // second row.
    if (table->Where(marksIt)) return;

    const auto row = New<PlayerCacheData>();
    row->type = PlayerCacheType::BattleModeCache;
    row->key = kRankListKey;
    row->value1 = "1";
    row->value6 = std::to_string(chapter);
    table->Insert(row);
}

void UnlockLevelAfter(const LevelData& passed) {
    LevelSystem& levels = LevelSystem::Instance();
    // Looks for index + 1 within the same chapter, so the last level of a chapter unlocks nothing
    // here.
    const Ptr<LevelData> next = levels.GetLevelData([&](const LevelData& level) {
        return level.mode == BattleMode::BattleMode_Main && level.chapter == passed.chapter &&
               level.index == passed.index + 1 && !level.isAbandon;
    });
    if (next) levels.UnLockLevel(next->ID, next->chapter);
}

}  // namespace

Ptr<LevelData> BattleMode_Main::GetLevelData(const Args& args) {
    // Started without a level, the story has nothing to play.
    if (args.empty()) return nullptr;
    return LevelSystem::Instance().GetLevelData(ToInt(args.at(0)));
}

void BattleMode_Main::OnRestart() {
    // The old tasks are disposed before `sts` is filled again. A level with index 0 has no star
    // tasks, and its list stays empty.
    DisposeStarTasks();
    if (levelData->index != 0) sts = LevelSystem::Instance().GetUnCompleteStarTaskByLevelId(levelData->ID);
}

void BattleMode_Main::OnRestartDone() {
    BattleModeBase::OnRestartDone();
    startNode = 0;
    BattleFlow::Instance().StartNodeFlow(startNode);
}

void BattleMode_Main::OnNodeExit(Ptr<NodeInfo> node) {
    BattleModeBase::OnNodeExit(node);

    const Ptr<NodeInfo> next = levelInfo->GetNextNodeInfo(node->nodeID);
    const int delay = ToInt(node->nextNodeEnterDelay);
    if (next && delay > 0) {
        // The panel gets the next node's own ID here, not a running count of nodes left behind.
        EventCenter::SendEvent(EventType::Battle, EventID::OnWaveCountDown, next->nodeID, delay, next->HasBoss());
    }
}

void BattleMode_Main::OnGameEnd(BattleResult result) {
    if (result != BattleResult::Win) return;

    const LevelData& level = *levelData;
    GrantGiftTicket(level);
    LevelSystem::Instance().PassLevel(battleMode(), level.ID, level.chapter);

    PlayerSystem& player = PlayerSystem::Instance();
    // Progress only rises: winning level 3 again after reaching 8 leaves it at 8.
    if (player.maxMainLevel() < level.index) player.SetMaxMainLevel(level.index);
    if (level.ID == KnownLevel::kOpensRanking && level.chapter == 1) OpenRankList(level.chapter);

    // Stars are settled before OnLevelPass is raised, so its listeners already see the new star
    // count.
    SettleStarTasks();
    OnLevelPass.Raise(level.index);
    LevelSystem::Instance().UpdateReward(battleMode(), level.chapter, level.ID);
    UnlockLevelAfter(level);
}

void BattleMode_Main::SettleStarTasks() {
    int earned = 0;
    for (const Ptr<StarTask>& task : sts) {
        if (task->DoRealDone()) ++earned;
    }
    PlayerSystem& player = PlayerSystem::Instance();
    // Written once with the whole sum: 10 stars and two fulfilled tasks make 12. With none
    // fulfilled the count is not touched.
    if (earned > 0) player.SetStarCount(player.starCount() + earned);
}

void BattleMode_Main::DisposeStarTasks() {
    // The exchange empties `sts` first, so nothing that runs during Dispose can find a
    // half-disposed list or change the one being walked.
    for (const Ptr<StarTask>& task : std::exchange(sts, {})) {
        task->Dispose();
    }
}

}  // namespace Game
