#include "framework/resources/effects/render_system.h"

#include <algorithm>

#include "engine/core/reflection.h"
#include "engine/render/graphics.h"
#include "framework/core/log/game_log.h"

namespace Torvex {
namespace {

constexpr float kFullResolution = 1080;

}  // namespace

TORVEX_TYPE(RenderSystem, MonoSingletonBase);
TORVEX_TYPE(MURPCamera, Component);

void RenderSystem::SetRenderBlur(bool value) {
    Graphics::Settings().blur = value;
}

void RenderSystem::SetCumtomReslution(int value) {
    Graphics::Settings().renderScale = static_cast<float>(value) / kFullResolution;
}

void MURPCamera::OnCreated() {
    mCamera = Owner().GetComponent<Camera>();
    if (!mCamera) GameLog::LogErrorFormat("MURPCamera: the camera is null");
}

void MURPCamera::AddOverlayCamera(const Ref<Camera>& camera) {
    camera->renderType = CameraRenderType::Overlay;
    if (std::ranges::count(mCamera->stack, camera) == 0) mCamera->stack.push_back(camera);
}

}  // namespace Torvex
