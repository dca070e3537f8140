/*
 * Keeps its owner alive across scene loads and declares logManager to reflection.
 */
#include "game/data/debug_system.h"

#include "engine/core/reflection.h"

namespace Game {

TORVEX_TYPE(DebugSystem, MonoSingletonBase, logManager);

void DebugSystem::OnSingletonInit() {
    Owner().KeepAcrossScenes();
}

}  // namespace Game
