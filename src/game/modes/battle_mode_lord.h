#pragma once

#include <optional>
#include <vector>

#include "framework/ui/panels/pop_panel.h"
#include "game/modes/battle_mode_count_down.h"

namespace Game {

struct PlayerCacheData;

/// A chapter's lord level, chosen on the lord page. A win asks the server which of its two rewards are due, grants
/// them and keeps their pop-ups until the lord page shows them.
class BattleMode_Lord final : public BattleMode_CountDown {
public:
    BattleMode battleMode() const override { return BattleMode::BattleMode_Lord; }
    /// The row itself, passed first.
    Ptr<LevelData> GetLevelData(const Args& args) override;
    void OnGameEnd(BattleResult result) override;

    void ResetPopReward() { popReward.reset(); }
    /// Every chapter's lord level, in table order.
    static std::vector<Ptr<LevelData>> LordLevels();

    /// None until a win's answer has come; empty when it granted nothing.
    std::optional<std::vector<PopPanelInfo>> popReward;

private:
    void OnReward(bool reward1, bool reward2);
};

/// One boss a day, fought over as many attempts as the player likes until the day's hundred points are taken. Its
/// health and the points carry over between attempts in the day's row.
class BattleMode_DailyBoss final : public BattleMode_CountDown {
public:
    BattleMode battleMode() const override { return BattleMode::BattleMode_DailyBoss; }
    /// The mode lifts it itself, on its first node.
    bool LiftsBlackMask() const override { return false; }
    /// The day's level, or its second stage once reached; a new draw while the day has none.
    Ptr<LevelData> GetLevelData(const Args& args) override;
    /// No costs; refused before the story's gate level is passed and once the day is closed.
    bool StartBattle(const Args& args) override;
    /// The share that the day's record says the boss has left.
    std::optional<float> SavedBossHealthShare() const override;

    /// Hears bosses alone, whichever mode is current, so the monsters left are not counted here.
    void OnMonsterAddState(FrameMonster& monster, MonsterState state, const Args& args) override;
    void OnNodeEnter(Ptr<NodeInfo> node) override;
    void OnNodeExit(Ptr<NodeInfo> node) override;
    void OnRestart() override;
    void OnGameEnd(BattleResult result) override;

    /// A first-stage level of the highest chapter, or none.
    static Ptr<LevelData> RandomLevel();
    /// The day's row, or none before the first attempt.
    static Ptr<PlayerCacheData> DayRow();

    /// The boss's health as a share of its maximum, as last seen.
    float percent = 1;

private:
    void AddPoints(int gain) const;
};

}  // namespace Game
