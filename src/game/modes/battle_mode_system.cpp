#include "game/modes/battle_mode_system.h"

namespace Game {

// PENDING(BattleModeSystem)
Ptr<AsyncProcess> BattleModeSystem::Init(Ptr<AsyncProcess> process) {
    process->SetCompelete(true);
    return process;
}

// PENDING(BattleModeSystem)
Ptr<BattleModeBase> BattleModeSystem::SetBattleMode(BattleMode mode, HardMode hardMode) {
    return nullptr;
}

}  // namespace Game
