/*
 * Creates star tasks by the name of their type and settles them after a battle. A kind either
 * calls Done during the battle, which sets tempDone, or answers CheckDone at the end, and
 * DoRealDone accepts either. The lasting record is kept by LevelSystem, which isDone asks.
 */
#include "game/progression/levels/star_task.h"

#include <fmt/core.h>

#include "engine/base/text.h"
#include "engine/core/reflection.h"
#include "framework/core/events/event_center.h"
#include "framework/core/log/game_log.h"
#include "framework/core/text/splite_key.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/data/table.h"
#include "game/data/event_id.h"
#include "game/items/rewards/reward.h"
#include "game/progression/level_system.h"
#include "game/startup/wz_type_util.h"

namespace Game {

TORVEX_TYPE(StarTask, Object);

std::vector<int> ParseStarTaskIds(std::string_view text) {
    if (text.empty()) return {};
    return TypeCastEx::ToIntList(Split(text, SpliteKey::splite1));
}

Ptr<StarTask> StarTask::CreateStarTask(int id, int levelId) {
    const Ptr<StarTaskData> row = LevelSystem::Instance().GetStarTaskData(id);
    if (!row) {
        Log::Error(fmt::format("Level {} names the star task {}, which does not exist", levelId, id));
        return nullptr;
    }
    return WzTypeUtil::CreateInstance<StarTask>(EnumName(row->type), {id, levelId});
}

// The row must exist, since its reward is read here; CreateStarTask checks that first. The header
// must keep data declared before reward, because members are initialised in the order of their
// declaration.
StarTask::StarTask(int id, int levelId)
    : levelId(levelId),
      data(LevelSystem::Instance().GetStarTaskData(id)),
      reward(Reward::CreateReward(data->reward, RewardFrom::Other)) {}

bool StarTask::DoRealDone() {
    if (!tempDone && !CheckDone()) {
        GameLog::LogFormat("start task not done:level id = {0},start task id = {1}", levelId, data->ID);
        return false;
    }
    // The reward and the level's record of the task done reach the save together.
    const TableWriteGroup paidWithTheRecord;
    if (reward) reward->GetReward();
    LevelSystem::Instance().UpdateLevelStarTask(levelId, *this);
    GameLog::LogFormat("start task done:level id = {0},start task id = {1}", levelId, data->ID);
    return true;
}

bool StarTask::isDone() const {
    return LevelSystem::Instance().IsCompleteStarTask(levelId, data->ID);
}

void StarTask::Done() {
    // The mark is set and the watching stopped before the event goes out, so its listeners find
    // the task already finished.
    tempDone = true;
    Dispose();
    EventCenter::SendEvent(EventType::Battle, EventID::DoneStarTask);
}

}  // namespace Game
