#pragma once

#include <vector>

#include "framework/core/services/mono_singleton.h"

namespace Engine {
class Camera;
}

namespace Torvex {

class BlurItem;

/// The blurred backdrop. While it is shown, what lies behind it is moved to the blur canvas. Pop-ups and guide panels
/// come before blur items, and among those the latest comes first.
class BlurBg final : public Component {
public:
    /// One more user. The first decides which layer of the UI root the backdrop lies behind.
    void Insert(Ref<SceneObject> trans);
    /// One user fewer.
    void Reset();

    void InsertPanel(BlurItem& blurItem);
    void RemovePanel(BlurItem& blurItem);

    int useCount() const { return useCount_; }

private:
    /// Puts the backdrop where its users want it now.
    void Refresh();
    void BlurBefore(Ref<SceneObject> parent, int siblingIndex);
    void Rest();

    int useCount_ = 0;
    Ref<SceneObject> layer_;
    std::vector<Ref<BlurItem>> items_;

    /// What has been moved to the blur canvas, and from where.
    std::vector<Ref<SceneObject>> blurTrans_;
    Ref<SceneObject> resetRoot_;
};

/// While it is active, the children of `root` that come before its own object are blurred.
class BlurItem final : public Component {
public:
    Ref<SceneObject> root;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Ref<BlurBg> backdrop_;
};

/// Owns the canvas behind the UI root that blurred layers are drawn on.
class BlurUIManager final : public MonoSingleton<BlurUIManager> {
public:
    void OnSingletonInit() override { Owner().KeepAcrossScenes(); }

    /// The canvas is drawn over the picture of whichever cameras draw the screen, so this is only noted.
    void SetRenderCamera(Ref<Camera> camera) { worldCamera = camera; }
    void SetBlurUI(const std::vector<Ref<SceneObject>>& list);

    Ref<SceneObject> root;
    Ref<Camera> worldCamera;
};

}  // namespace Torvex
