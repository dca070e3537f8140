/*
 * Supplies the shared parts of a battle controller: it keeps the level and its data row for the
 * phases after OnEnter, resets the node flags, and measures the ready phase.
 */
#include "game/battle/battle_ctrl.h"

#include "engine/core/clock.h"
#include "framework/core/log/game_log.h"
#include "framework/core/time/time_task.h"
#include "game/battle/level/level_info.h"
#include "game/progression/level_system.h"

namespace Game {

void BattleCtrlBase::OnEnter(Ptr<LevelInfo> newLevel) {
    level = newLevel;
    levelData = LevelSystem::Instance().GetLevelData(level->ID);
}

// Clearing the exit flag here keeps the last node's value from ending the next wait for OnNodeExit
// too early.
void BattleCtrlBase::OnNodeEnter(Ptr<NodeInfo> node) {
    NodeEnterDone(true);
    NodeExitDone(false);
}

Ptr<TimeTask> BattleCtrlBase::Delay(float time, const Action& callBack) {
    return TimeTask::Allocate(time, 1)->AddEndListener(callBack).Start();
}

void BattleCtrlBase::BeginReady() {
    readyStartTime = static_cast<float>(Clock::Time());
    ReadyDone(false);
}

void BattleCtrlBase::LogReadyTime(std::string_view key) const {
    GameLog::LogFormat("{0}--->>>准备阶段耗时：{1}", key, static_cast<float>(Clock::Time()) - readyStartTime);
}

}  // namespace Game
