#pragma once

#include <list>
#include <vector>

#include "engine/core/routine.h"
#include "framework/core/time/timer_slot.h"
#include "game/battle/battle_ctrl.h"
#include "game/battle/battle_flow_args.h"
#include "game/battle/battle_listeners.h"

namespace Torvex {
class CoroutineModel;
}

namespace Game {

class BattleFlow_TaskCtrl;

/// Runs one battle at a time: its set-up, its nodes one after another, its end. It has no rules of its own, but
/// announces each phase and then hands it to the controllers in their fixed order.
class BattleFlow final : public Singleton<BattleFlow>, public IRoleAddStateListener {
public:
    /// Enter, Ready, Start, Restart; the mode then starts the nodes. Battles begin with `BattleModeBase::StartBattle`.
    void EnterBattle(Ptr<LevelInfo> level);
    /// The same level again, without loading anything.
    void RestartBattle();
    void ExitBattle();

    /// Plays the level's nodes, after skipping `startNode` of those that are left.
    void StartNodeFlow(int startNode);
    /// Cuts the wait between two nodes short.
    void StartNextNode() { StartNodeFlow(0); }
    void NodeFailed();

    /// Does nothing in a PVP battle.
    void Pause();
    void UnPause();
    /// These two hold and release the flow itself, and tell nobody.
    void Block() { isHeld_ = true; }
    void UnBlock() { isHeld_ = false; }

    void RoleDie();
    void RoleRevive();

    /// A play ends once: later calls are ignored until it is restarted.
    void GameEnd(BattleResult result);
    /// Forgotten if the play ends, restarts or is left meanwhile.
    void GameEndDelay(float delay, BattleResult result);

    bool AllCtrlReadyDone() const { return AllCtrl(&IBattleCtrl::IsReadyDone); }
    bool AllCtrlStartDone() const { return AllCtrl(&IBattleCtrl::IsStartDone); }
    bool AllCtrlRestartDone() const { return AllCtrl(&IBattleCtrl::IsRestartDone); }
    bool AllCtrlNodeEnterDone() const { return AllCtrl(&IBattleCtrl::IsNodeEnterDone); }
    bool AllCtrlExitDone() const { return AllCtrl(&IBattleCtrl::IsNodeExitDone); }

    /// The task of the current node; between two nodes, already that of the next.
    Ptr<BattleFlow_TaskCtrl> taskCtrl() const { return taskCtrl_; }
    /// Empty before the first node of a play.
    Ptr<NodeInfo> curNodeInfo() const { return curNodeInfo_; }

    void OnRoleAddState(RoleState state, const Args& args) override;
    void OnSingletonInit() override;
    void OnSingletonDispose() override;

private:
    using DoneFlag = bool (IBattleCtrl::*)() const;
    using Phase = Callback<void(IBattleCtrl&)>;

    void BeginSetUp(Routine setUp);
    Routine SetUp();
    Routine Restart();
    Routine Exit();
    void StopPlay();
    void OnGameUpdate();

    Routine PlayNodes(int startNode);
    Routine EnterNode(Ptr<NodeInfo> node);
    Routine AwaitTask(Ptr<NodeInfo> node);
    Routine LeaveNode(Ptr<NodeInfo> node);
    Routine FinishLevel();
    Routine WhileHeld();
    /// The task of the node being played, when none was started on the way to it.
    void StartFirstTask();
    /// Starts a node's task, also before that node is entered.
    void StartNextTask(Ptr<NodeInfo> node);
    void StopCurTask();

    /// Hands a phase to every controller at the scheduler's next tick, so never from inside the event that caused it.
    void RunMethod(Phase phase);
    Routine FanOut(Phase phase);
    /// Reaches each controller only when the one before has reported done.
    Routine FanOutInTurn(Phase phase, DoneFlag isDone);
    bool AllCtrl(DoneFlag flag) const;

    std::vector<Ref<IBattleCtrl>> battleFlows_;
    /// Empty between battles.
    Ptr<LevelInfo> level_;
    Ptr<NodeInfo> curNodeInfo_;
    Ptr<BattleFlow_TaskCtrl> taskCtrl_;
    Ptr<CoroutineModel> setUpTask_;
    Ptr<CoroutineModel> nodeLoopTask_;
    std::list<TimerSlot> delayedEnds_;
    /// From a restart until the game ends or is left.
    bool isPlaying_ = false;
    /// The set-up and the node loop take no further step.
    bool isHeld_ = false;
    bool isExiting_ = false;
};

}  // namespace Game
