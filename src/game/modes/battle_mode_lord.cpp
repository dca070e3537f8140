#include "engine/core/reflection.h"
#include "game/modes/battle_mode_count_down.h"

namespace Game {

class BattleMode_Lord final : public BattleMode_CountDown {
public:
    BattleMode battleMode() const override { return BattleMode::BattleMode_Lord; }
    Ptr<LevelData> GetLevelData(const Args& args) override { return nullptr; }  // PENDING(BattleMode_Lord)
};
TORVEX_TYPE(BattleMode_Lord, BattleMode_CountDown);

class BattleMode_DailyBoss final : public BattleMode_CountDown {
public:
    BattleMode battleMode() const override { return BattleMode::BattleMode_DailyBoss; }
    /// The mode lifts it itself, on its first node.
    bool LiftsBlackMask() const override { return false; }
    Ptr<LevelData> GetLevelData(const Args& args) override { return nullptr; }  // PENDING(BattleMode_DailyBoss)
};
TORVEX_TYPE(BattleMode_DailyBoss, BattleMode_CountDown);

}  // namespace Game
