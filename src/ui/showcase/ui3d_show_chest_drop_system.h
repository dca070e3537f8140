#pragma once

#include "framework/core/services/mono_singleton.h"
#include "game/namespace.h"

namespace Game {

/// The 3D stage on which chests open.
class UI3DShowChestDropSystem final : public MonoSingleton<UI3DShowChestDropSystem> {
public:
    void RotateMode(Vector2 dir, Vector2 point) {}  // PENDING(UI3DShowChestDropSystem)
};

}  // namespace Game
