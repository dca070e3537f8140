#pragma once

#include "framework/core/services/mono_singleton.h"
#include "game/namespace.h"

namespace Engine {
class Camera;
}

namespace Game {

/// The 3D stage behind the menus.
class UI3DShowSystem final : public MonoSingleton<UI3DShowSystem> {
public:
    void RotateRoleMode(Vector2 dir, Vector2 point) {}  // PENDING(UI3DShowSystem)
    void RotateItem(Vector2 dir, Vector2 point) {}      // PENDING(UI3DShowSystem)
    void OnPlayerUseDNA() {}                            // PENDING(UI3DShowSystem)
    /// Hides the player's role on the main stage, when there is one.
    void HideCur3DPlayer() {}  // PENDING(UI3DShowSystem)

    /// Builds the stage behind a result that is not PVP.
    void OnBattleEnd() {}  // PENDING(UI3DShowSystem)

    /// The camera of the main stage.
    Ref<Camera> mainCamera;  // PENDING(UI3DShowSystem)
    /// Back to the main stage when the home screen is the open one, else the backdrops hidden.
    void OnPopSettringClose() {}  // PENDING(UI3DShowSystem)

    Ref<SceneObject> UI3DMode;   // PENDING(UI3DShowSystem)
    Ref<SceneObject> lightObj;   // PENDING(UI3DShowSystem)
    Ref<SceneObject> otherPain;  // PENDING(UI3DShowSystem)
    /// The stage behind a result, and its camera.
    Ref<SceneObject> battleNormalEndObj;  // PENDING(UI3DShowSystem)
    Ref<Camera> battleNormalEndCamera;    // PENDING(UI3DShowSystem)
};

}  // namespace Game
