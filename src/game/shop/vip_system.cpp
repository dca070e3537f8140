/*
 * Keeps the player's VIP points and level in a single save row and reads the rewards and bonuses
 * of each level from a configuration table. Points enter through `TryLevelUp`, which lets
 * `DoLevelUp` climb, saves the row and then tells the listeners, tasks, unlocks and player tags.
 * `Init` registers a daily callback that makes the daily reward due again, and
 * `TryGetEveryDayReward` pays it and clears the flag. Both tables are looked up at every use, so
 * the getters answer zero, false or null while a database is closed.
 */
#include "game/shop/vip_system.h"

#include <cmath>
#include <string>

#include "device/sdk_system.h"
#include "engine/core/format.h"
#include "framework/core/log/game_log.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/daily_system.h"
#include "framework/data/db.h"
#include "framework/data/table.h"
#include "framework/ui/red_dot/red_dot_tree.h"
#include "game/data/config/common_data.h"
#include "game/data/config/shop_data.h"
#include "game/data/data_system.h"
#include "game/data/enums/player_enums.h"
#include "game/data/enums/task_enums.h"
#include "game/data/player/player_shop_data.h"
#include "game/data/player_tag_system.h"
#include "game/engagement/task_system.h"
#include "game/items/rewards/reward.h"
#include "game/progression/unlock_function_system.h"
#include "game/services/statistics_system.h"
#include "game/startup/common_system.h"

namespace Game {
namespace {

/// What `GetNextLevelCount` answers past the last level.
constexpr int kPastLastLevelCount = 5000;
constexpr char kVipRedDot[] = "RedDotVIP";

// A battle or a screen tested on its own may run without the databases; it then has no VIP level and no bonus.

std::vector<Ptr<VipData>> LevelRows() {
    const Ptr<Table<VipData>> table = VipSystem::Instance().vipTable();
    return table ? table->All() : std::vector<Ptr<VipData>>();
}

Ptr<VipData> LevelRow(const std::predicate<const VipData&> auto& predicate) {
    const Ptr<Table<VipData>> table = VipSystem::Instance().vipTable();
    return table ? table->Where(predicate) : nullptr;
}

/// A bonus that rounds up, on single-precision products.
int RoundedUp(float fraction, int amount) {
    // A fraction of 0.25 on an amount of 10 gives 2.5 and so a bonus of 3.
    return TypeCastEx::ToIntUp(fraction * static_cast<float>(amount));
}

}  // namespace

Ptr<AsyncProcess> VipSystem::Init(Ptr<AsyncProcess> process) {
    process->SetCompelete(true);
    // Needs `CommonSystem` to have loaded its row already, because the refresh time is read from
    // it here.
    daily = DailySystem::Instance().AddDaily(DailyUpdateType::Always, dailyKey,
                                             CommonSystem::Instance().commonData->dailyRefreshTime, Bind(this, [this] {
                                                 // Level 0 earns no daily reward. The flag for a
                                                 // player's first day comes from `DoLevelUp` instead.
                                                 if (curVipLevel() > 0) SetCanGetEveryDayReward(true);
                                             }));
    return process;
}

Ptr<Table<VipData>> VipSystem::vipTable() const {
    const Ptr<DB> db = DataSystem::GetConfigDB();
    return db ? db->GetTable<VipData>() : nullptr;
}

Ptr<Table<PlayerVipData>> VipSystem::playerVipTable() const {
    const Ptr<DB> db = DataSystem::GetPlayerDB();
    return db ? db->GetTable<PlayerVipData>() : nullptr;
}

Ptr<PlayerVipData> VipSystem::playerVipData() const {
    const Ptr<Table<PlayerVipData>> table = playerVipTable();
    return table ? table->First() : nullptr;
}

int VipSystem::curVipCount() const {
    const Ptr<PlayerVipData> row = playerVipData();
    return row ? row->vipCount : 0;
}

int VipSystem::curVipLevel() const {
    const Ptr<PlayerVipData> row = playerVipData();
    return row ? row->vipLevel : 0;
}

int VipSystem::vipMaxLevel() const {
    // Counts on the rows running from level 0 without gaps, so that 11 rows mean a highest level
    // of 10. Without the table the answer is -1.
    return static_cast<int>(LevelRows().size()) - 1;
}

bool VipSystem::canGetEveryDayReward() const {
    const Ptr<PlayerVipData> row = playerVipData();
    return row && row->canGetEveryDayReward;
}

void VipSystem::SetCanGetEveryDayReward(bool value) {
    // Changes the row in memory and writes it to its table in the same call. Without a row there
    // is nothing to mark, and the call does nothing.
    const Ptr<PlayerVipData> row = playerVipData();
    if (!row) return;
    row->canGetEveryDayReward = value;
    playerVipTable()->Update(row);
}

std::vector<Ptr<VipData>> VipSystem::GetVipDatas() const {
    return LevelRows();
}

Ptr<VipData> VipSystem::GetVipDataById(int id) const {
    return LevelRow([id](const VipData& row) { return row.ID == id; });
}

Ptr<VipData> VipSystem::GetVipDataByLevel(int level) const {
    return LevelRow([level](const VipData& row) { return row.level == level; });
}

// Goes by the id in the save row, which `DoLevelUp` moves together with the level. The gold,
// experience, medal and conquer bonuses all start from this row.
Ptr<VipData> VipSystem::GetVipDataByPlayerVipId() const {
    const Ptr<PlayerVipData> row = playerVipData();
    return row ? GetVipDataById(row->vipId) : nullptr;
}

int VipSystem::GetNextLevelCount(int level) const {
    // The answer is a running total and not a distance: points are never spent on a level, so it
    // compares directly with `vipCount`.
    const Ptr<VipData> next = GetVipDataByLevel(level + 1);
    return next ? next->needCount : kPastLastLevelCount;
}

void VipSystem::TryLevelUp(int count) {
    if (count == 0) return;

    const Ptr<PlayerVipData> row = playerVipData();
    if (!row) return GameLog::LogWarningFormat("VipSystem: {0} points and no VIP row to add them to", count);
    // Kept for the player tag below, which reports the total before and after.
    const int before = row->vipCount;
    // The rewards of the levels reached and the row that holds those levels reach the save together.
    const TableWriteGroup paidWithTheLevels;
    // The list belongs to one call. Listeners of `onVipChanged` receive a reference to this
    // member, so they must copy what they want to keep past the next call that adds points.
    rewards_.clear();
    row->vipCount += count;
    const Ptr<VipData> next = GetVipDataByLevel(row->vipLevel + 1);
    if (next && row->vipCount >= next->needCount && row->vipLevel < vipMaxLevel()) {
        // Changes the row only in memory. The `Update` below then saves points, level, id and
        // flags in one write, after the `onVipChanged` listeners have run.
        DoLevelUp();
        onVipChanged.Raise(row->vipLevel, rewards_);
    }
    playerVipTable()->Update(row);
    onVipCountChanged.Raise(row->vipCount);

    // The task and the unlock check receive the points added by this call, while
    // `onVipCountChanged` and the player tag carry the total.
    TaskSystem::Instance().UpdateTask(TaskSubType::GetVipCount, {count});
    UnlockFunctionSystem::Instance().TryUnlockFunction(UnlockType::GetVipCount, std::to_string(count));
    PlayerTagSystem::Instance().PostPlayerTag(
        {PlayerTagDataObject::NewOne(PlayerTagField::vipCount, {before, row->vipCount})});
}

// With needs of 10, 30 and 60 for levels 1 to 3, a player at level 0 with 45 points passes twice
// and stops at level 2. It reads points that `TryLevelUp` has added but not yet saved, so both
// methods must be handed the same row object.
void VipSystem::DoLevelUp() {
    const Ptr<PlayerVipData> row = playerVipData();
    // Each pass rises one level, for as long as the points reach the next.
    for (Ptr<VipData> next = GetVipDataByLevel(row->vipLevel + 1); next && row->vipCount >= next->needCount;
         next = GetVipDataByLevel(row->vipLevel + 1)) {
        // Entering the first level makes a daily reward due at once, without waiting for the next
        // refresh.
        if (row->vipLevel == 0) row->canGetEveryDayReward = true;
        row->vipLevel += 1;
        // Must move with the level, because the bonus getters find their row by this id.
        row->vipId = next->ID;
        row->redDotState = RedDotState::None;
        // An id of 0 or less means that the level has no reward. The climb goes on either way.
        if (next->vipUpRewardID > 0) {
            if (const Ptr<Reward> reward = Reward::CreateReward(next->vipUpRewardID, RewardFrom::Other)) {
                reward->GetReward();
                rewards_.push_back(reward);
            }
        }
        // Sent once per level passed. The doubled braces come out as single ones, so level 3 sends
        // {"vip_level":"vip3"}.
        SDK::SdkSystem::Instance().MyAnalyticsSDK->OnEvent(
            "vip_up", Format(R"({{"vip_level":"vip{0}"}})", row->vipLevel), SDK::E_AnalyticsType::Zembra);
    }
}

int VipSystem::GetRebronCount() const {
    const int base = CommonSystem::Instance().commonData->reviveCount;
    // Looks the row up by level and not by the stored id, so a row for level 0 counts here too.
    // Without a match the base count stands alone.
    const Ptr<VipData> row = GetVipDataByLevel(curVipLevel());
    return base + (row ? row->rebronMaxCount : 0);
}

int VipSystem::GetVipDemonGold(int gold) const {
    const Ptr<VipData> row = GetVipDataByPlayerVipId();
    return row ? RoundedUp(row->goldAddPercent, gold) : 0;
}

int VipSystem::GetVipExp(int exp) const {
    const Ptr<VipData> row = GetVipDataByPlayerVipId();
    return row ? RoundedUp(row->expAddPercent, exp) : 0;
}

int VipSystem::GetVipMedal(int medal) const {
    const Ptr<VipData> row = GetVipDataByPlayerVipId();
    return row ? RoundedUp(row->madeAddPercent, medal) : 0;
}

int VipSystem::GetVipConquerCount(int count) const {
    const Ptr<VipData> row = GetVipDataByPlayerVipId();
    if (!row) return 0;
    // Rounds to the nearest whole number, halves upward, unlike the other bonuses: 0.25 of 9 is
    // 2.25 and gives 2, where `RoundedUp` would give 3.
    return static_cast<int>(std::floor(row->conquerCountAddPercent * static_cast<float>(count) + 0.5F));
}

Ptr<Reward> VipSystem::TryGetEveryDayReward() {
    if (!canGetEveryDayReward()) return nullptr;
    const Ptr<VipData> row = GetVipDataByPlayerVipId();
    const int rewardId = row ? row->everyDayRewardID : 0;
    // Returns before the flag is touched, so a level without a daily reward leaves it set.
    if (rewardId == 0) return nullptr;

    // The day's reward and the flag that marks it taken reach the save together.
    const TableWriteGroup takenOnce;
    const Ptr<Reward> reward = Reward::CreateReward(rewardId, RewardFrom::Other);
    if (reward) reward->GetReward();
    SetCanGetEveryDayReward(false);
    GameLog::LogFormat("vip系统--->>>发放每日奖励id={0}", rewardId);
    RedDotTree::UpdateRedDot(kVipRedDot);
    StatisticsSystem::Instance().UpdateData(StatisticsType::GetVipRewardCount, 1);
    return reward;
}

}  // namespace Game
