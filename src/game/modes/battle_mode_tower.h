#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/signal.h"
#include "framework/core/time/timer_slot.h"
#include "game/battle/battle_growth.h"
#include "game/battle/battle_states.h"
#include "game/modes/battle_mode_count_down.h"
#include "game/modes/level_draw_pool.h"
#include "game/namespace.h"

namespace Torvex {
class PopPanel;
}

namespace Game {

struct BuffData;
struct PlayerChapterData;

/// The survival mode: a climb of one level's floors. Kills and cleared floors give growth points, spent on buffs
/// offered between floors; kills score by the way they were made and the length of the streak. Every record floor
/// cleared is kept with the chapter, so that a later climb may begin there, with an offer for the floors skipped.
class BattleMode_Tower : public BattleMode_CountDown {
public:
    BattleMode battleMode() const override { return BattleMode::BattleMode_Tower; }
    bool CountsWaves() const override { return true; }
    bool IsEndless() const override { return true; }

    /// `args`: the chapter, whether to resume from its record floor, and whether a failed ticket payment is accepted.
    /// Vigor is tested here; the tower list spends it.
    bool StartBattle(const Args& args) override;
    /// A tower level of the chapter in `args[0]`, drawn at random.
    Ptr<LevelData> GetLevelData(const Args& args) override;
    /// Whether the level's chapter has a floor to resume from.
    static bool IsPopSkipWindow(const LevelData& level);

    /// The current offer again, for the seconds left before the next floor.
    void OpenPop(int seconds);
    /// The resume offer at the start floor: the constant buffs and three picks for each floor skipped.
    void OnBuyBuff(int seconds);
    /// The offer's answer: `args[0]` the buffs chosen. An ammunition refill among them comes last.
    void OnUseBuff(const Args& args);
    void AddGrowthCount(int value);
    /// The value controller's streak notice: true while it goes on, false when it ends.
    void OnSerialKill(bool isStart);

    void OnEnter(Ptr<LevelInfo> level) override;
    void OnRestart() override;
    void OnRestartDone() override;
    void OnNodeEnter(Ptr<NodeInfo> node) override;
    void OnNodeSuccess(Ptr<NodeInfo> node) override;
    void OnNodeExit(Ptr<NodeInfo> node) override;
    void OnRoleRevive() override;
    void OnGameEnd(BattleResult result) override;
    void OnExit() override;

    /// Kill score factors by `DeadMode`; a way not listed scores as a normal kill.
    static float DeadModeFactor(DeadMode deadMode);
    /// Growth points to begin a resume with, for the record sections cleared; 0 without an entry.
    static int RecordReward(int recordCount);
    /// Forgets the levels drawn, as a new process has none; between two sessions in one process.
    static void ForgetDraws() { randomList.Forget(); }

    std::unique_ptr<BattleGrowth> battleGrowth;
    bool isGetGrowthCount = false;
    bool isLast = false;
    /// Growth points the player holds.
    int curGrowthCount = 0;
    std::vector<Ptr<BuffData>> curBuffs;
    Ref<PopPanel> popPanel;
    bool isWaitRoleAlive = false;
    Ptr<NodeInfo> curExitNode;
    Signal<int> onGrowthCountChanged;
    /// The last streak score credited.
    int addScore = 0;
    int restartNode = 0;
    /// Every streak score credited; the value controller adds them to the battle's score.
    Signal<int> onScoreChanged;
    /// Every scored kill: its way, its score, the streak factor, the streak's score so far and its kill count.
    Signal<DeadMode, int, float, int, int> onTempScoreChanged;
    /// Kill score factors, by `DeadMode` from `YJBS` to `Normal`.
    static constexpr std::array<float, 7> deadModeFac{5.0f, 5.0f, 2.5f, 1.5f, 0.5f, 2.0f, 1.0f};
    static constexpr std::array<int, 4> serialKillLevel{2, 5, 10, 20};
    static constexpr std::array<float, 4> serialKillFac{1.5f, 2.5f, 3.5f, 5.0f};
    int startGrowthCount = 0;
    float skfac = 1;
    int tempScore = 0;
    bool isSkip = false;
    /// The resume offer at the start floor is still due.
    bool tempSkip = false;

protected:
    void OnMonsterState(FrameMonster& monster, MonsterState state, const Args& args) override;

private:
    Ptr<PlayerChapterData> ChapterRecord() const;
    void OpenOffer(int seconds, bool isFresh);
    void OfferAfterExit(const Ptr<NodeInfo>& node);
    void ClosePopPanel();
    void FollowSerialKill(bool follows);

    static inline LevelDrawPool randomList{true};
    TimerSlot startTT_;
    TimerSlot offerDelay_;
};

}  // namespace Game
