#pragma once

#include <optional>

#include "framework/core/time/timer_slot.h"
#include "game/battle/battle_ctrl.h"
#include "game/battle/tasks/battle_flow_task_ctrl.h"

namespace Game {

class BattlePet;
class PVPRole;

/// Brings the opponent into a PVP battle and puts energy balls into play while its clock runs. In every mode it also
/// starts the clock of a survival task.
class BattlePVPCtrl final : public BattleCtrl<BattlePVPCtrl>, public IMonsterAddStateListener {
public:
    static bool IsActive();

    void OnReady() override;
    void OnStart() override;
    void OnRestart() override;
    void OnNodeSuccess(Ptr<NodeInfo> node) override;
    void OnPause() override;
    void OnUnPause() override;
    void OnGameEnd(BattleResult result) override;
    void OnExit() override;
    void OnMonsterAddState(FrameMonster& monster, MonsterState state, const Args& args) override;

    Ptr<PVPRole> role;
    Ptr<BattlePet> battlePet;
    /// Both sides' damage is multiplied by it: 2 in the last half minute of a match.
    int hotBattleFac = 1;

private:
    void OnRoleInitComplete();
    void OnTaskStart(const TaskConditions& conditions);
    void OnSecondPassed();
    void EndMatch(BattleResult result);
    void StopClock();
    /// Every few seconds of game time from the start of the time limit, while fewer than the most are in play.
    void StartBalls();
    void StopBalls();
    void PutBallIntoPlay();
    /// The node's two pick-up points in turn, else a point of the ground near both racers.
    std::optional<Vector3> NextBallPlace();

    TimerSlot ballTimer_;
    int ballPlace_ = 0;
};

}  // namespace Game
