#include "engine/core/reflection.h"
#include "game/modes/battle_mode_base.h"

namespace Game {

class BattleMode_Conquer final : public BattleModeBase {
public:
    BattleMode battleMode() const override { return BattleMode::BattleMode_Conquer; }
    Ptr<LevelData> GetLevelData(const Args& args) override { return nullptr; }  // PENDING(BattleMode_Conquer)
};
TORVEX_TYPE(BattleMode_Conquer, BattleModeBase);

class BattleMode_Land final : public BattleModeBase {
public:
    BattleMode battleMode() const override { return BattleMode::BattleMode_Land; }
    Ptr<LevelData> GetLevelData(const Args& args) override { return nullptr; }  // PENDING(BattleMode_Land)
};
TORVEX_TYPE(BattleMode_Land, BattleModeBase);

}  // namespace Game
