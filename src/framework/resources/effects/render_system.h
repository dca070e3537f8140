#pragma once

#include "engine/render/camera.h"
#include "framework/core/services/mono_singleton.h"

namespace Torvex {

/// The game's switches on the renderer.
class RenderSystem final : public MonoSingleton<RenderSystem> {
public:
    /// Whether blurred backgrounds take effect.
    void SetRenderBlur(bool value);
    /// Draws the world at `value` / 1080 of the screen's size.
    void SetCumtomReslution(int value);

    void OnSingletonInit() override { Owner().KeepAcrossScenes(); }
};

/// Stacks overlay cameras on the camera of its object.
class MURPCamera : public Component {
public:
    Ref<Camera> mCamera;

    void SetCameraRenderType(CameraRenderType type) { mCamera->renderType = type; }
    /// Makes it an overlay camera, and adds it to the stack unless it is there.
    void AddOverlayCamera(const Ref<Camera>& camera);

protected:
    void OnCreated() override;
};

}  // namespace Torvex
