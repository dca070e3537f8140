/*
 * Loads the configured achievements and the player's rows, builds the list of live objects from
 * them, and passes events to those of the matching sub-type. Creating an achievement looks up both
 * row lists here, so Init fills them before anything else. From then on the objects hold the
 * working state, which is copied into the player's table when an event is applied or a reward is
 * claimed.
 */
#include "game/engagement/achievement_system.h"

#include <algorithm>

#include "device/sdk_system.h"
#include "engine/io/json.h"
#include "game/data/data_system.h"
#include "game/services/statistics_system.h"

namespace Game {
namespace {

Ptr<Table<PlayerAchievementData>> PlayerRows() {
    return DataSystem::GetPlayerTable<PlayerAchievementData>();
}

// Searches the table itself, whereas GetPlayerAchievementData searches the list taken from it
// during Init.
Ptr<PlayerAchievementData> RowOf(int achievementId) {
    return PlayerRows()->Where(
        [achievementId](const PlayerAchievementData& row) { return row.achievementId == achievementId; });
}

}  // namespace

Ptr<AsyncProcess> AchievementSystem::Init(Ptr<AsyncProcess> process) {
    process->SetCompelete(false);
    achievementDataList_ = DataSystem::GetConfigTable<AchievementData>()->All();
    playerAchievementDataList_ = PlayerRows()->All();
    // The list is only appended to later and is searched for pre-achievements, so entries of an
    // earlier run must go first.
    achievementList_.clear();
    showMsg.clear();
    // Must come before the list is built, which walks the player's rows and not the configuration.
    InitPlayerData();
    InitAchievementListData();
    // Sorting waits until the list is complete, because the pre-achievement check depends on row
    // order.
    SortUtil::SortFast(achievementList_, 0, SortType::Up);
    process->SetCompelete(true);
    return process;
}

void AchievementSystem::InitPlayerData() {
    // Every configured achievement gets its row, also when the counts of rows happen to match: without one its
    // progress would not be saved and its reward could be claimed at every start.
    for (const Ptr<AchievementData>& config : achievementDataList_) {
        if (GetPlayerAchievementData(config->ID)) continue;

        // Made only to learn whether the goal is met already: with 12 adverts watched and a goal
        // of 10, the new row starts as got. If creation fails, the row is still inserted, as not
        // got.
        const Ptr<Achievement> achievement = Achievement::CreateAchievement(config->ID);
        const auto row = New<PlayerAchievementData>();
        row->achievementId = config->ID;
        row->isGet = achievement && achievement->isGet;
        PlayerRows()->Insert(row);
    }
    // Taken again so that the rows just inserted are listed too.
    playerAchievementDataList_ = PlayerRows()->All();
}

void AchievementSystem::InitAchievementListData() {
    for (const Ptr<PlayerAchievementData>& row : playerAchievementDataList_) {
        const Ptr<Achievement> achievement = Achievement::CreateAchievement(row->achievementId);
        // A row whose achievement cannot be created stays in the table but gets no object.
        if (!achievement || achievement->data->isAbandon) continue;

        // A pre-achievement must come first in row order, and be got already at the start.
        const int pre = achievement->data->preAchievementId;
        // Finds only what this loop has already listed. With rows 1, 2 (after 1) and 3 (after 2),
        // where only 1 is got, 1 and 2 are listed and 3 is not. A retired pre-achievement is never
        // listed, so its followers stay out.
        const Ptr<Achievement> preAchievement = pre == 0 ? nullptr : GetAchievementById(pre);
        if (pre == 0 || (preAchievement && preAchievement->isGet)) achievementList_.push_back(achievement);
    }
}

// Getting a pre-achievement during play does not extend the list; its follower joins at the next
// Init, and events before that do not count towards it.
void AchievementSystem::UpdateAchievement(AchievementSubType subType, const Args& args) {
    for (const Ptr<Achievement>& achievement : achievementList_) {
        if (achievement->data->subType == subType) achievement->Update(args);
    }
}

std::vector<Ptr<Achievement>> AchievementSystem::GetAchievementByType(AchievementType type) const {
    std::vector<Ptr<Achievement>> list;
    for (const Ptr<Achievement>& achievement : achievementList_) {
        if (achievement->data->type == type) list.push_back(achievement);
    }
    return list;
}

Ptr<Achievement> AchievementSystem::GetAchievementById(int id) const {
    const auto found = std::ranges::find_if(achievementList_, [id](const auto& one) { return one->data->ID == id; });
    return found == achievementList_.end() ? nullptr : *found;
}

Ptr<AchievementData> AchievementSystem::GetAchievementDataById(int id) const {
    const auto found = std::ranges::find(achievementDataList_, id, &AchievementData::ID);
    return found == achievementDataList_.end() ? nullptr : *found;
}

Ptr<PlayerAchievementData> AchievementSystem::GetPlayerAchievementData(int id) const {
    const auto found = std::ranges::find(playerAchievementDataList_, id, &PlayerAchievementData::achievementId);
    return found == playerAchievementDataList_.end() ? nullptr : *found;
}

void AchievementSystem::UpdatePlayerAchievementData(const Achievement& achievement) {
    const Ptr<PlayerAchievementData> row = RowOf(achievement.data->ID);
    if (!row) return;

    // These four fields are the ones that Achievement::Init reads back.
    row->isGet = achievement.isGet;
    row->isReward = achievement.isReward;
    row->getTime = achievement.getTime;
    row->args = achievement.args;
    PlayerRows()->Update(row);
}

void AchievementSystem::OnAchievementGetReward(const Achievement& achievement) {
    if (const Ptr<PlayerAchievementData> row = RowOf(achievement.data->ID)) {
        row->isReward = true;
        PlayerRows()->Update(row);
    }
    // Counted and reported on every call, with or without a row, so the caller must hold back a
    // second claim.
    StatisticsSystem::Instance().UpdateData(StatisticsType::AchievementCount, 1);
    SDK::SdkSystem::Instance().MyAnalyticsSDK->OnEvent(
        "achievement", Json::Object({{"achievement_claim", "success"}}).Dump(), SDK::E_AnalyticsType::Zembra);
}

}  // namespace Game
