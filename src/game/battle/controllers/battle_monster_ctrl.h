#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "framework/core/time/timer_slot.h"
#include "game/battle/battle_ctrl.h"
#include "game/battle/battle_listeners.h"

namespace Torvex {
class CoroutineModel;
}

namespace Game {

class MonsterWave;

/// Releases each node's waves, and keeps the lists in which everybody looks for monsters.
class BattleMonsterCtrl final : public BattleCtrl<BattleMonsterCtrl>,
                                public IMonsterAddStateListener,
                                public IMonsterRemoveStateListener,
                                public IRoleAddStateListener,
                                public IRoleRemoveStateListener {
public:
    using Monsters = std::vector<Ptr<FrameMonster>>;

    /// A copy of `curNodeMonsters` followed by `summonMonsters`, which deaths do not change while it is walked.
    Monsters AllMonsters() const;

    // These three give nothing while no monster is stiff.
    Monsters GetStiffMonster() const { return stiffingMonsters; }
    Ptr<FrameMonster> GetNearestStiffMonster() const;
    /// The last stiff monster of that MonsterData id, or else the first of any.
    Ptr<FrameMonster> GetMonsetBuyId(int id) const;

    /// The target under the crosshair is within arm's reach.
    bool IsNearWithPlayer() const;

    /// Outside the tower this also makes the role invulnerable.
    void KillAllMonster();
    void SetAllMonsterStiff();
    void EndCurWave();
    void RecycleSummonMonsters();
    void RecycleActivedWaves();
    void RecycleAllMonster();

    /// These two act on every stiff monster but `monster`.
    void PauseMonsterStiffTimeTask(FrameMonster& monster);
    void UnPauseMonsterStiffTimeTask(FrameMonster& monster);
    void EnableMonsterCollisionWithPlayer(bool value);

    /// Lets the monster say one of its row's lines, with its row's chance.
    static void ShowTalk(FrameMonster& monster);
    static bool CanTalk(float probability);
    static std::string GetTalkContent(const std::vector<std::string>& lines);

    void OnReady() override;
    void OnRestart() override;
    void OnNodeEnter(Ptr<NodeInfo> node) override;
    void OnNodeSuccess(Ptr<NodeInfo> node) override;
    void OnNodeExit(Ptr<NodeInfo> node) override;
    void OnPause() override;
    void OnUnPause() override;
    void OnRoleDie() override;
    void OnRoleRevive() override;
    void OnGameEnd(BattleResult result) override;
    void OnGameUpdate() override;
    void OnExit() override;

    void OnMonsterAddState(FrameMonster& monster, MonsterState state, const Args& args) override;
    void OnMonsterRemoveState(FrameMonster& monster, MonsterState state, const Args& args) override;
    void OnRoleAddState(RoleState state, const Args& args) override;
    void OnRoleRemoveState(RoleState state, const Args& args) override;

    /// Still to be killed in this node, released or not. None are left at 0 or below.
    int leftMonsterCount = 0;
    // A death removes its monster from these at once, and a boss's empties them: walk a copy when dealing damage.
    Monsters curNodeMonsters;
    Monsters summonMonsters;
    /// Counts the times that the summoned monsters were killed, so that a summoner knows when those it still awaits
    /// are no longer wanted.
    int summonRound = 0;
    Monsters stiffingMonsters;
    Monsters chapterBossList;

    std::vector<Vector3> curNodeFleePoints;
    std::vector<Vector3> curNodeKlokFleePoints;
    std::vector<Vector3> curNodeKlokFleePointRotations;

    Ptr<MonsterWave> curWave;

private:
    using Waves = std::vector<Ptr<MonsterWave>>;

    void ReadFleePoints(const NodeInfo& node);
    Routine ReleaseWaves(Waves waves);
    void StopWaveTask();
    void UnloadMonsters();
    void OnUnloaded();
    void OnMonsterDie(FrameMonster& monster);
    void ClearMonsterCacheOnDestroy(Ptr<FrameMonster> monster);
    bool IsShowExecute() const;

    /// By node id.
    std::map<int, Waves> monsterWaveDic_;
    /// Released since monsters were last recycled.
    Waves activedWaves_;
    Ptr<CoroutineModel> waveTask_;
    TimerSlot unloadTimer_;
    bool isShowingExcuteBtn_ = false;
};

}  // namespace Game
