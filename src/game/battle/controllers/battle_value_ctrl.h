#pragma once

#include <optional>

#include "engine/base/ordered_map.h"
#include "engine/core/signal.h"
#include "framework/core/time/timer_slot.h"
#include "game/battle/battle_ctrl.h"
#include "game/battle/battle_listeners.h"
#include "game/battle/battle_value_data.h"
#include "game/battle/owed_level_reward.h"
#include "game/progression/role/role_property_change.h"

namespace Game {

class StarTask;

/// Counts what happens in a play, and pays for it when the play ends.
class BattleValueCtrl final : public BattleCtrl<BattleValueCtrl>,
                              public IMonsterAddStateListener,
                              public IRoleAddStateListener {
public:
    /// Notes picked-up items; they reach the bag at the end.
    void AddItem(int id, int count);
    void SetBattleGuideRewardData(const Reward& reward);
    void OnRealDoneStarTask(const StarTask& task);

    void OnEnter(Ptr<LevelInfo> newLevel) override;
    void OnRestart() override;
    void OnNodeEnter(Ptr<NodeInfo> node) override;
    void OnRoleRevive() override;
    void OnGameEnd(BattleResult endResult) override;
    void OnExit() override;

    void OnMonsterAddState(FrameMonster& monster, MonsterState state, const Args& args) override;
    void OnRoleAddState(RoleState state, const Args& args) override;

    /// Of the current or last play.
    Ptr<BattleValueData> data;
    /// Defeat until the play has ended.
    BattleResult result = BattleResult::Defeat;
    /// What the play's rewards did to the role's figures; set at its end.
    std::optional<RolePropertyChange> changedProperty;
    /// Kills by kind, which the monsters add for the result screen.
    OrderedMap<int, int> killMonsterDic;
    /// The longest streak since the game was started.
    int serialKillCount = 1;
    int starCount = 0;
    int curNode = 0;
    float pvpPlayerScore = 0;
    float pvpAIScore = 0;
    /// True when a streak goes on, false when it breaks.
    Signal<bool> onSerialKill;

private:
    void CalculateMonsterData(FrameMonster& monster, DeadMode deadMode);
    void ExtendStreak(DeadMode deadMode);
    void BreakStreak();
    void FollowTowerScore();
    void GrantLevelReward();

    void OnDoneStarTask() { ++starCount; }
    void OnGetKlokGold(int gold) { data->pickKlokGold += gold; }
    void onScoreChanged(int score) { data->sorce += score; }

    RoleChangableProperty lastProperty_;
    /// The reward of a win, whose items are held back until the result screen has been seen.
    std::optional<OwedLevelReward> owedReward_;
    TimerSlot serialKillTT_;
    DeadMode lastDeadMode_ = DeadMode::Normal;
    /// How many kills in a row were made the same special way.
    int specialKillCount_ = 0;
};

}  // namespace Game
