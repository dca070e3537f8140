#pragma once

#include "framework/core/services/mono_singleton.h"
#include "game/namespace.h"

namespace Game {

/// The 3D stage behind the menus.
class UI3DShowSystem final : public MonoSingleton<UI3DShowSystem> {
public:
    void RotateRoleMode(Vector2 dir, Vector2 point) {}  // PENDING(UI3DShowSystem)
    void RotateItem(Vector2 dir, Vector2 point) {}      // PENDING(UI3DShowSystem)
    void OnPlayerUseDNA() {}                            // PENDING(UI3DShowSystem)
};

}  // namespace Game
