#pragma once

#include "game/battle/battle_states.h"
#include "game/modes/battle_mode_count_down.h"
#include "game/modes/level_draw_pool.h"

namespace Game {

class Iap_NormalGiftPack;

/// The PVP race: the role and a computer-driven opponent play the same level, and the score decides. It draws a
/// level of the player's PVP difficulty, lets each monster choose which racer to chase, and keeps the streaks that
/// the lobby's gift-pack offer reads.
class BattleMode_PVP final : public BattleMode_CountDown {
public:
    BattleMode battleMode() const override { return BattleMode::BattleMode_PVP; }
    bool IsDuel() const override { return true; }
    bool CanPause() const override { return false; }
    /// Won unless the opponent scored more.
    bool IsWonAtEnd() const override;
    /// Arguments are ignored.
    Ptr<LevelData> GetLevelData(const Args& args) override { return RandomLevel(); }
    Ptr<LevelData> RandomLevel();

    /// The pack to offer after a PVP battle, or none before any ended since the game started.
    Ptr<Iap_NormalGiftPack> TryPopGiftPack() const;
    /// A monster that nobody has hurt goes for the racer it sees, else the nearer; one that has been hurt goes for
    /// whoever dealt it the most.
    Ref<IDamagable> MonsterSeekTarget(FrameMonster& monster) override;

    void OnEnter(Ptr<LevelInfo> level) override;
    /// A race has no wave to start early and no buff to buy, so the wave panel's two buttons stay hidden.
    void OnNodeExit(Ptr<NodeInfo> node) override;
    void OnGameEnd(BattleResult result) override;
    void OnExit() override;

    bool isGameEnd = false;
    BattleResult battleResult = BattleResult::Win;
    int winCount = 0;
    int loseCount = 0;
    /// Shared by every PVP battle: its levels are used up before any comes again.
    static inline LevelDrawPool randomList;
    int hard = 0;
    static inline int lastHard = 0;
    /// Forgets the draws and the last difficulty, as a new process has none; between two sessions in one process.
    static void ForgetDraws();
    int lastCup = 0;
};

}  // namespace Game
