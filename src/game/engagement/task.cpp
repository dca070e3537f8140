/*
 * Carries a task from its configuration row through progress and completion to the claimed reward.
 * CreateTask makes the kind and Init fills it; events enter through Update, which stores progress
 * or goes on to Complete, and a later GetReward grants through TaskReward. Progress, flags and a
 * drawn reward id reach the player's row by way of TaskSystem.
 */
#include "game/engagement/task.h"

#include <vector>

#include "engine/base/text.h"
#include "engine/core/format.h"
#include "framework/core/collections/random_choice.h"
#include "framework/core/log/game_log.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_util.h"
#include "framework/data/table.h"
#include "framework/ui/red_dot/red_dot_tree.h"
#include "game/data/player/player_level_data.h"
#include "game/data/player/player_task_data.h"
#include "game/engagement/recruit_task_system.h"
#include "game/engagement/task_system.h"
#include "game/items/rewards/reward.h"
#include "game/progression/level_system.h"
#include "game/progression/player_system.h"
#include "game/progression/unlock_function_system.h"
#include "game/startup/wz_type_util.h"

namespace Game {
namespace {

/// Once this level is passed, completed daily tasks announce themselves.
constexpr int kDailyNoticeLevel = 110105;

bool DrawsReward(TaskType type) {
    return type == TaskType::EveryDay || type == TaskType::Weekly;
}

}  // namespace

// The reward

TaskReward::TaskReward(Ptr<TaskData> taskData, Ref<Task> task) : task_(task), taskData_(std::move(taskData)) {}

int TaskReward::DrawRewardId(const std::string& choices) {
    std::vector<int> ids;
    std::vector<float> weights;
    // Both lists grow by one for each entry, so the drawn index fits the ids: "501_3@502_1" gives
    // ids 501 and 502 with weights 3 and 1. An entry without a weight gets 0.
    for (const std::string& entry : Split(choices, '@')) {
        const std::vector<std::string> parts = Split(entry, '_');
        ids.push_back(TypeCastEx::ToInt(parts.empty() ? std::string() : parts[0]));
        weights.push_back(parts.size() > 1 ? TypeCastEx::ToFloat(parts[1]) : 0.0f);
    }
    // Zero also means "not drawn yet" in the player's row, so reward() would draw again after it.
    if (ids.empty()) return 0;
    return ids.at(FloatEx::RandomWeight(weights));
}

Ptr<Reward> TaskReward::reward() {
    if (reward_) return reward_;
    if (!DrawsReward(taskData_->type)) {
        reward_ = Reward::CreateReward(TypeCastEx::ToInt(taskData_->reward), RewardFrom::Other);
        return reward_;
    }
    const Ptr<PlayerTaskData> row = task_ ? TaskSystem::Instance().GetPlayerTaskDataByTask(*task_) : nullptr;
    // A stored id wins over a new draw, so the reward shown before the claim is the one granted,
    // also after the save is loaded again.
    if (row && row->rewardID != 0) {
        reward_ = Reward::CreateReward(row->rewardID, RewardFrom::Other);
        return reward_;
    }
    // Not cached: the next read takes the id now stored in the row.
    const int drawn = DrawRewardId(taskData_->reward);
    // With no row to keep the id, a later call draws again and may give another reward.
    if (row) {
        row->rewardID = drawn;
        TaskSystem::Instance().UpdataPlayerTaskData(row);
    }
    return Reward::CreateReward(drawn, RewardFrom::Other);
}

Ptr<Reward> TaskReward::RandomReward() {
    // Touches neither the cache nor the row, so the result says nothing about what the claim will
    // grant.
    return Reward::CreateReward(DrawRewardId(taskData_->reward), RewardFrom::Other);
}

Ptr<Reward> TaskReward::GetEarnings() {
    // Taken through reward(), so the claim grants the stored id. If the bundle is null nothing is
    // granted, but the claim below is still stored.
    const Ptr<Reward> bundle = reward();
    if (bundle) bundle->GetReward();
    if (!task_) return bundle;
    TaskSystem& tasks = TaskSystem::Instance();
    // The two flags stand for done and claimed: progress is stored with false and false,
    // completion with true and false, the claim with both true.
    tasks.UpdatePlayerTaskData(*task_, true, true);
    if (taskData_->type == TaskType::Activity) tasks.RemoveTask(Ptr<Task>(task_.Get()), true);
    return bundle;
}

// The task

Ptr<Task> Task::CreateTask(int id, const std::optional<std::string>& args, bool isDone, bool isReward,
                           int completeCount, DateTime getTime) {
    const Ptr<TaskData> row = TaskSystem::Instance().GetTaskDataById(id);
    if (!row) {
        GameLog::LogError(Format("任务配置表中找不到Id = {0}的任务配置数据", id));
        return nullptr;
    }
    // The kind is looked up by the name of its enum value, so a class and its TaskSubType value
    // must be renamed together.
    Ptr<Task> task = WzTypeUtil::CreateInstance<Task>(EnumName(row->subType));
    if (!task) return nullptr;
    task->Init(id, args, isDone, isReward, completeCount, getTime);
    return task;
}

void Task::Init(int id, const std::optional<std::string>& args, bool isDone, bool isReward, int completeCount,
                DateTime getTime) {
    data_ = TaskSystem::Instance().GetTaskDataById(id);
    completeCount_ = completeCount;
    getTime_ = getTime;
    isDone_ = isDone;
    isReward_ = isReward;
    reward_ = New<TaskReward>(data_, Ref<Task>(this));
    // Runs last because the kind reads its goal from data(), which has to be set by then.
    OnInit(args);
}

void Task::Update(const Args& args) {
    if (isDone_ || IsSkip(args)) return;
    // The counters must move before TryComplete judges them, or a task would finish one event
    // late.
    args_ = UpdateData(args);
    if (TryComplete()) {
        Complete();
    } else {
        TaskSystem::Instance().UpdatePlayerTaskData(*this, false, false);
    }
}

void Task::Complete() {
    // Set before anything is reported, so that an event raised further down finds this task's
    // Update closed.
    isDone_ = true;
    TaskSystem& tasks = TaskSystem::Instance();
    if (data_->type == TaskType::EveryDay) {
        const Ptr<PlayerLevelData> level = LevelSystem::Instance().GetPlayerLevelData(kDailyNoticeLevel);
        if (level && level->isPass) {
            tasks.showMsgList.push_back(
                Format(StringEx::ToLocalizationText("extips28"), StringEx::ToLocalizationText(data_->name)));
        }
    }
    tasks.UpdatePlayerTaskData(*this, true, false);
    if (data_->type == TaskType::EveryDay) {
        // Finishing a daily task is itself an event: one worth 20 points reports 20 to the
        // EveryDayTaskPoint tasks and adds 20 to the ranking score.
        tasks.UpdateTask(TaskSubType::EveryDayTaskPoint, {data_->points});
        PlayerSystem& player = PlayerSystem::Instance();
        player.SetRankListScore(player.rankListScore() + data_->points);
        GameLog::LogFormat("排行榜系统上传玩家数据--->>>玩家排行榜赛季积分发生变化：完成任务增加{0}分", data_->points);
    }
    if (data_->type == TaskType::Recruit) {
        RecruitTaskSystem::Instance().CheckRecruitTaskComplete(*this);
        RedDotTree::UpdateRedDot("RedDotRecruitTask");
        RedDotTree::UpdateRedDot("RedDotRecruitTask1");
    }
    UnlockFunctionSystem::Instance().TryUnlockFunction(UnlockType::CompleteTask, std::to_string(data_->ID));
}

Ptr<Reward> Task::GetReward() {
    // The reward and the claim that marks it taken reach the save together.
    const TableWriteGroup takenOnce;
    // The claim keeps the task alive although an activity task leaves the list inside it.
    const Ptr<Task> self(this);
    // The flag and the count change before OnTaskGetReward and the badge updates, so these already
    // see the task as claimed. GetEarnings comes last, granting the bundle and storing the claim.
    isReward_ = true;
    ++completeCount_;
    TaskSystem::Instance().OnTaskGetReward(self);
    if (data_->type == TaskType::PVPRoad) RedDotTree::UpdateRedDot("RedDotPVPTask");
    if (data_->type == TaskType::Recruit) {
        RedDotTree::UpdateRedDot("RedDotRecruitTask");
        RedDotTree::UpdateRedDot("RedDotRecruitTask1");
    }
    return reward_->GetEarnings();
}

void Task::BaseReset() {
    // completeCount_ is left as it is, so it goes on counting claims across resets.
    isDone_ = false;
    isReward_ = false;
}

void Task::Reset() {
    BaseReset();
}

}  // namespace Game
