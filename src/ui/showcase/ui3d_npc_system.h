#pragma once

#include "framework/core/services/mono_singleton.h"
#include "game/namespace.h"

namespace Engine {
class Camera;
}

namespace Torvex {
class Panel;
}

namespace Game {

class UI3DNpc;

/// The stage of the two characters behind lobby screens: the merchant behind the shop and the guide behind the tasks,
/// each seen by a camera of its own. Every screen that opens hides the stage; the shop and the tasks show it again
/// with their character, and a battle hides it.
class UI3DNpcSystem final : public MonoSingleton<UI3DNpcSystem> {
public:
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;
    void OnSingletonInit() override;
    void OnSingletonDispose() override;

    Ref<SceneObject> ui3DMode;
    Ref<UI3DNpc> npcCarl;
    Ref<UI3DNpc> npcLight;
    /// The shop switches it on itself, a moment after it opens.
    Ref<Engine::Camera> carCamera;
    Ref<Engine::Camera> lightCamera;

private:
    void OnPanelOpenCallBack(Panel& panel, const Args& args);
    void OnBattleFlowEnter();

    bool isListening_ = false;
};

}  // namespace Game
