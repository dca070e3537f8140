#pragma once

#include "framework/core/time/timer_slot.h"
#include "game/modes/battle_mode_base.h"

namespace Game {

/// The base of every mode but the story. It numbers the nodes, counts the monsters left in the current one, holds the
/// node loop for the count-down that a node asks for, and keeps the wave panel told of all three. Never a mode of its
/// own: each kind chooses its levels.
class BattleMode_CountDown : public BattleModeBase {
public:
    void OnNodeEnter(Ptr<NodeInfo> node) override;
    void OnNodeExit(Ptr<NodeInfo> node) override;
    void OnRestart() override;
    void OnRestartDone() override;
    void OnGameEnd(BattleResult result) override;

    /// The monsters of all the node's waves, the gold goblin left out.
    static int GetMonsterCount(const NodeInfo& node);
    static bool IsBoss(const NodeInfo& node);

    /// Nodes left behind so far; the wave panel numbers the current one `curNodeCount() + 1`.
    int curNodeCount() const { return curNodeCount_; }
    void setCurNodeCount(int value) { curNodeCount_ = value; }

    /// The nodes of the running level, taken at each node enter.
    int AllNodeCount = 0;
    /// Monsters of the current node not yet killed.
    int curNodeLeftMonsterCount = 0;

protected:
    void OnMonsterState(FrameMonster& monster, MonsterState state, const Args& args) override;

    /// Holds the node loop for `seconds`; the timer outlives a restart, as the count-down it shows does.
    void CountDownNode(int seconds);
    /// Lets a kind hold the loop by a count-down of its own instead.
    void StopNodeCountDown() { nodeCountDown_.Stop(); }
    /// Leaves the node: the next one's count-down and counts, and whether the wave panel is told to show it.
    void ExitNode(Ptr<NodeInfo> node, bool showsNextNode);
    void SendWaveInfo() const;
    void SendLeftMonsterCount() const;

private:
    int curNodeCount_ = 0;
    TimerSlot nodeCountDown_;
};

/// Forgets the levels that the conquer battles drew, as a new process has none; between two sessions in one process.
void ForgetConquerDraws();

}  // namespace Game
