#pragma once

#include <optional>

#include "game/battle/battle_listeners.h"
#include "game/data/enums/level_enums.h"

namespace Game {

class IDamagable;
struct LevelData;

/// A kind of battle: it chooses the level, takes the entry costs, and follows the battle that it started.
class BattleModeBase : public Object,
                       public IBattleFlow,
                       public IMonsterAddStateListener,
                       public IRoleAddStateListener {
public:
    virtual BattleMode battleMode() const { return BattleMode::BattleMode_Main; }
    bool isActive() const final;

    /// The one way into a battle. Each mode reads its own arguments; a second one that is true waives missing
    /// tickets. When it answers false, nothing has been spent.
    virtual bool StartBattle(const Args& args);
    /// Empty when there is no level to play.
    virtual Ptr<LevelData> GetLevelData(const Args& args) = 0;

    // What the battle's controllers and screens ask of the mode. Each kind answers as its own rules say, so that no
    // caller outside the modes compares `battleMode()` to decide these.

    /// The role fights another player's role: both sides score, and the fight is never paused or restarted.
    virtual bool IsDuel() const { return false; }
    /// Whether the pause menu and a role choosing its weapon stop the battle.
    virtual bool CanPause() const { return true; }
    /// Whether a battle that reached its end, or was left from the pause menu after a real win, counts as won.
    virtual bool IsWonAtEnd() const { return true; }
    /// The wave panel numbers the nodes and counts the monsters left.
    virtual bool CountsWaves() const { return false; }
    /// The battle has no defeat: it goes on until the role falls, and its end is shown as a result.
    virtual bool IsEndless() const { return false; }
    /// The black screen of the loading lifts at the battle's start and at each node.
    virtual bool LiftsBlackMask() const { return true; }
    /// The conquer tasks advance in this battle, at the difficulty that the mode last saved.
    virtual bool AdvancesConquerTasks() const { return false; }
    /// The share of its health that a boss's bar opens at, where the mode keeps one from an earlier battle.
    virtual std::optional<float> SavedBossHealthShare() const { return std::nullopt; }

    /// What a monster should attack; empty while there is nothing.
    virtual Ref<IDamagable> MonsterSeekTarget(FrameMonster& monster);
    /// The gold goblin stays away from the first levels until their guides are done.
    bool CanKlokAllocate() const;

    void OnEnter(Ptr<LevelInfo> level) override { levelInfo = level; }
    void OnRestartDone() override;
    void OnNodeExit(Ptr<NodeInfo> node) override;
    void OnMonsterAddState(FrameMonster& monster, MonsterState state, const Args& args) override;
    void OnRoleAddState(RoleState state, const Args& args) final;

    HardMode hardMode = HardMode::Easy;
    Ptr<LevelInfo> levelInfo;
    Ptr<LevelData> levelData;
    int startNode = 0;
    /// While the mode counts down to a node, neither its task nor its waves begin.
    bool isCutingDown = false;

protected:
    virtual void OnMonsterState(FrameMonster& monster, MonsterState state, const Args& args) {}
    virtual void OnRoleState(RoleState state, const Args& args) {}

    // The steps of `StartBattle`. The two checks tell the player why they refuse.
    bool CheckVigor() const;
    bool PayTickets(bool isShortageAccepted) const;
    void EnterBattle(Ptr<LevelInfo> level);
    void FireBasePoint() const;
};

}  // namespace Game
