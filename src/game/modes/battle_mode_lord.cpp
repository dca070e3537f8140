#include "engine/core/reflection.h"
#include "game/modes/battle_mode_base.h"

namespace Game {

class BattleMode_Lord final : public BattleModeBase {
public:
    BattleMode battleMode() const override { return BattleMode::BattleMode_Lord; }
    Ptr<LevelData> GetLevelData(const Args& args) override { return nullptr; }  // PENDING(BattleMode_Lord)
};
TORVEX_TYPE(BattleMode_Lord, BattleModeBase);

class BattleMode_DailyBoss final : public BattleModeBase {
public:
    BattleMode battleMode() const override { return BattleMode::BattleMode_DailyBoss; }
    Ptr<LevelData> GetLevelData(const Args& args) override { return nullptr; }  // PENDING(BattleMode_DailyBoss)
};
TORVEX_TYPE(BattleMode_DailyBoss, BattleModeBase);

}  // namespace Game
