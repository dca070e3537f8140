/*
 * Answers what several badge conditions ask in common: whether a done task still holds an
 * unclaimed reward, and whether the conquer notice of the highest chapter is news. For the notice,
 * a caller first finds the row and then has it judged.
 */
#include "game/engagement/red_dots/red_dot_rules.h"

#include "game/data/config/task_data.h"
#include "game/data/player/player_task_data.h"
#include "game/engagement/task_system.h"
#include "game/progression/player_system.h"

namespace Game {

bool HasClaimableTask(const std::function<bool(const TaskData&)>& keeps) {
    TaskSystem& tasks = TaskSystem::Instance();
    // The list is shared with every other caller: it is copied before anything else is asked.
    const std::vector<Ptr<PlayerTaskData>> done = tasks.GetTaskCompleted();
    for (const Ptr<PlayerTaskData>& row : done) {
        if (row->isGetReward) continue;
        const Ptr<TaskData> data = tasks.GetTaskDataById(row->taskId);
        if (data && keeps(*data)) return true;
    }
    return false;
}

bool HasClaimableTask(TaskType type) {
    return HasClaimableTask([type](const TaskData& data) { return data.type == type; });
}

Ptr<PlayerCacheData> ConquerRowOfMaxChapter() {
    const std::string chapter = IdText(PlayerSystem::Instance().maxChapter());
    return PlayerCacheData::GetItem([&chapter](const PlayerCacheData& row) {
        // The chapter is compared as text, so chapter 4 matches "4" and not "04".
        return row.type == PlayerCacheType::BattleModeCache && row.key == kConquerCacheKey && row.value6 == chapter;
    });
}

bool AnnouncesConquer(const PlayerCacheData& row) {
    // A value1 of "1" is news in chapter 2, but in chapter 1 only "3" is.
    const bool unlocked = PlayerSystem::Instance().maxChapter() == 1 ? row.value1 == "3" : row.value1 != "0";
    return unlocked && row.value2 == "0";
}

}  // namespace Game
