#include "engine/core/reflection.h"
#include "game/battle/controllers/battle_value_ctrl.h"
#include "game/modes/battle_mode_count_down.h"

namespace Game {

class BattleMode_PVP final : public BattleMode_CountDown {
public:
    BattleMode battleMode() const override { return BattleMode::BattleMode_PVP; }
    bool IsDuel() const override { return true; }
    bool CanPause() const override { return false; }
    /// Won unless the opponent scored more.
    bool IsWonAtEnd() const override {
        const BattleValueCtrl& values = BattleValueCtrl::Instance();
        return values.pvpPlayerScore >= values.pvpAIScore;
    }
    Ptr<LevelData> GetLevelData(const Args& args) override { return nullptr; }  // PENDING(BattleMode_PVP)
};
TORVEX_TYPE(BattleMode_PVP, BattleMode_CountDown);

}  // namespace Game
