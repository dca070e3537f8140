#include "game/role/buffs/buff_system.h"

namespace Game {

// PENDING(BuffSystem)
Ptr<AsyncProcess> BuffSystem::Init(Ptr<AsyncProcess> process) {
    process->SetCompelete(true);
    return process;
}

}  // namespace Game
