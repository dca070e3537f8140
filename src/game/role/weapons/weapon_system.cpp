#include "game/role/weapons/weapon_system.h"

namespace Game {

// PENDING(WeaponSystem)
Ptr<AsyncProcess> WeaponSystem::Init(Ptr<AsyncProcess> process) {
    process->SetCompelete(true);
    return process;
}

}  // namespace Game
