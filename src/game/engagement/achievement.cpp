/*
 * Builds an achievement from its configured row and the player's saved state, applies events to
 * it, and books its completion and its claim. The class comes from the sub-type's name; that kind
 * turns events into a progress text, which is saved and handed back to it at the next load.
 * AchievementSystem supplies the rows and writes the state back, so its row lists must be filled
 * before anything is created here.
 */
#include "game/engagement/achievement.h"

#include "device/sdk_system.h"
#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "engine/io/json.h"
#include "framework/core/log/game_log.h"
#include "framework/core/text/localized_text.h"
#include "framework/data/table.h"
#include "game/engagement/achievement_system.h"
#include "game/engagement/task_system.h"
#include "game/progression/level_system.h"
#include "game/services/account/account_system.h"
#include "game/startup/wz_type_util.h"

namespace Game {
namespace {

/// Achievements got before this level is passed are announced nowhere.
constexpr int kAnnounceLevel = 110105;

bool AnnouncesAchievements() {
    const Ptr<PlayerLevelData> level = LevelSystem::Instance().GetPlayerLevelData(kAnnounceLevel);
    return level && level->isPass;
}

}  // namespace

TORVEX_TYPE(Achievement, Object, data, isGet, isReward, getTime, args);

Ptr<Achievement> Achievement::CreateAchievement(int id) {
    const Ptr<AchievementData> row = AchievementSystem::Instance().GetAchievementDataById(id);
    if (!row) {
        GameLog::LogErrorFormat("成就--->>>CreateAchievement--->>> id = {0}的成就不存在", id);
        return nullptr;
    }
    Ptr<Achievement> achievement = WzTypeUtil::CreateInstance<Achievement>(EnumName(row->subType));
    if (!achievement) {
        GameLog::LogErrorFormat("成就--->>>CreateAchievement--->>> 创建id={0}的成就对象 achievement is null", id);
        return nullptr;
    }
    if (!achievement->Init(id)) {
        GameLog::LogErrorFormat("成就--->>>CreateAchievement--->>> id={0}的成就目标无法读取：{1}", id, row->args);
        return nullptr;
    }
    return achievement;
}

bool Achievement::Init(int id) {
    const AchievementSystem& system = AchievementSystem::Instance();
    // The row must exist: CreateAchievement checks this before calling, and the next line reads it
    // unguarded.
    data = system.GetAchievementDataById(id);
    reward = Reward::CreateReward(data->reward, RewardFrom::Other);
    // Without a saved row the defaults stay, and the kind starts from an empty progress text.
    if (const Ptr<PlayerAchievementData> row = system.GetPlayerAchievementData(id)) {
        isGet = row->isGet;
        isReward = row->isReward;
        getTime = row->getTime;
        args = row->args;
    }
    // Runs last because a kind may set isGet itself, which the loaded value would otherwise
    // overwrite.
    return OnInit(args);
}

void Achievement::Update(const Args& eventArgs) {
    if (IsSkip(eventArgs)) return;

    // UpdateData also moves the count that TryGet reads, so it goes first. With 3 saved, a goal of
    // 5 and an event of 2, args becomes "5" and TryGet holds.
    args = UpdateData(eventArgs);
    if (TryGet()) Get();
    AchievementSystem::Instance().UpdatePlayerAchievementData(*this);
}

void Achievement::Get() {
    // Events keep arriving after completion; this keeps the first time and prevents a second
    // message or task count.
    if (isGet || data->isAbandon) return;

    isGet = true;
    getTime = Clock::Now().ToString();
    if (AnnouncesAchievements()) {
        AchievementSystem::Instance().showMsg.push_back(
            ToLocalizationTextFormat("extips29", ToLocalizationText(data->name)));
    }
    AccountSystem::Instance().TryUpdateAccountVersion();
    TaskSystem::Instance().UpdateTask(TaskSubType::GetAchievementCount, {1});
}

Ptr<Reward> Achievement::GetReward() {
    // The reward and the claim that marks it taken reach the save together.
    const TableWriteGroup takenOnce;
    // Set on the object too, since the next Update copies this flag into the row and would
    // otherwise undo the claim.
    isReward = true;
    AchievementSystem::Instance().OnAchievementGetReward(*this);
    if (!reward) return nullptr;
    return reward->GetReward();
}

std::vector<int> Achievement::sortBy() const {
    // Built on first use and then kept, so a later change of sortCount has no effect.
    if (sortKey_.empty()) sortKey_ = {data->sortCount};
    return sortKey_;
}

}  // namespace Game
