#pragma once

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
