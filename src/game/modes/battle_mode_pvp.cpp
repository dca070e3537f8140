#include "engine/core/reflection.h"
#include "game/modes/battle_mode_base.h"

namespace Game {

class BattleMode_PVP final : public BattleModeBase {
public:
    BattleMode battleMode() const override { return BattleMode::BattleMode_PVP; }
    Ptr<LevelData> GetLevelData(const Args& args) override { return nullptr; }  // PENDING(BattleMode_PVP)
};
TORVEX_TYPE(BattleMode_PVP, BattleModeBase);

}  // namespace Game
