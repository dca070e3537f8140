/*
 * Looks up the lobby camera's marker in the scene and passes its camera on; without a marker the
 * blur is left untouched.
 */
#include "game/battle/cameras/main_scene_camera.h"

#include "engine/core/reflection.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "framework/ui/effects/blur.h"

namespace Game {

TORVEX_TYPE(MainSceneCamera, Component, mainCamera);

void MainSceneCamera::LendToBlur() {
    if (const auto view = Scene::FindComponent<MainSceneCamera>()) {
        BlurUIManager::Instance().SetRenderCamera(view->mainCamera);
    }
}

}  // namespace Game
