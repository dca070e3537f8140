#pragma once

#include "framework/core/services/mono_singleton.h"
#include "game/namespace.h"

namespace Game {

/// The 3D stage of the monster handbook.
class UI3DDevilGuideSystem final : public MonoSingleton<UI3DDevilGuideSystem> {
public:
    void RotateRoleMode(Vector2 dir, Vector2 point) {}  // PENDING(UI3DDevilGuideSystem)
};

}  // namespace Game
