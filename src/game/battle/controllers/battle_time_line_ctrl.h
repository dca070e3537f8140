#pragma once

#include <vector>

#include "engine/core/routine.h"
#include "game/battle/battle_ctrl.h"
#include "game/battle/battle_listeners.h"

namespace Torvex {
class TimeLineObject;
}

namespace Game {

/// Plays the level's cut-scenes and the executions, and keeps the battle waiting for them.
class BattleTimeLineCtrl final : public BattleCtrl<BattleTimeLineCtrl>, public IPlayerOperateListener {
public:
    /// Does nothing unless the monster is a boss with a story timeline.
    void PlayBossDieStoryTL(Ptr<FrameMonster> monster);
    void PlayExecuteTimeLine(Ptr<FrameMonster> monster);
    /// One after the other.
    void PlayExecuteTimeLine(std::vector<Ptr<FrameMonster>> monsters);

    /// Skips the current timeline to its end.
    void BreakTimeLine();
    /// Only a level that has been passed may be hurried.
    bool CanBreakTL() const;

    void OnReady() override;
    void OnStart() override;
    void OnRestart() override;
    void OnNodeEnter(Ptr<NodeInfo> node) override;
    void OnNodeExit(Ptr<NodeInfo> node) override;
    void OnExit() override;
    void OnPlayerOperate(PlayerOperate operate, const Args& args) override;

    /// Executions do not count.
    bool isPlayingTimeLine = false;

private:
    void Play(const std::string& name, const Action& onStart, const Action& onStop);
    void OnEndTimeLineStopped(const NodeInfo& node);
    void Execute(Ptr<FrameMonster> monster, const Action& onDone);
    Routine ExecuteInTurn(std::vector<Ptr<FrameMonster>> monsters);
    void StopExecutions();
    void OnTimeLinePlayBegan(Ref<TimeLineObject> timeLine);
    void OnTimeLinePlayComplete(Ref<TimeLineObject> timeLine);

    /// Every monster executed in this play.
    std::vector<Ref<FrameMonster>> targets_;
    Ptr<RunningRoutine> executions_;
    bool isExecuting_ = false;
};

}  // namespace Game
