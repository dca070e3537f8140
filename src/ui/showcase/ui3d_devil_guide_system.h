#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "framework/core/services/mono_singleton.h"
#include "game/namespace.h"

namespace Engine {
class Camera;
}

namespace Torvex {
class AssetRes;
class CoroutineModel;
class Panel;
}  // namespace Torvex

namespace Game {

class UI3DDevilGuide;

/// The 3D stage of the monster handbook's detail: one monster at a time on a pedestal, seen by the camera that the
/// detail shows. Models are loaded by the handbook row's model name, kept for good, and stored hidden until shown. A
/// single load and a batch of preloads run at most one each; a new request of a kind breaks off the one before.
class UI3DDevilGuideSystem final : public MonoSingleton<UI3DDevilGuideSystem> {
public:
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;
    void OnSingletonInit() override;
    void OnSingletonDispose() override;

    /// Shows the monster when it is cached and another one is shown, else loads it; the callback runs once the model
    /// is there, and never when it cannot be made.
    void LoadDevilMode(const std::string& str, const Action& callBack);
    /// Hides every model and runs the callback, once any single load has been asked for.
    void HideAllMode(const Action& callBack);
    /// Preloads the models that are not cached yet, without showing them.
    void LoadModes(const std::vector<std::string>& modes);
    /// Makes the cached model current, shows it and plays its entrance; a name that is not cached changes nothing.
    void SetShowMode(const std::string& str);
    /// Turns the current monster; a drag with none shown does nothing.
    void RotateRoleMode(Vector2 dir, Vector2 point);
    bool HasMode(const std::string& str) const { return devilDic.contains(str); }

    Ref<SceneObject> camerObj;
    Ref<SceneObject> boothObj;
    Ref<SceneObject> lightObj;
    Ref<Engine::Camera> guideCamera;
    Ref<SceneObject> devilTrans;

    /// By model name.
    std::map<std::string, Ref<UI3DDevilGuide>> devilDic;
    Ref<UI3DDevilGuide> curDevil;
    Ptr<CoroutineModel> devilModel;
    Ptr<CoroutineModel> devilModels;
    std::string devilStr = "UI3DDevilGuide_";

private:
    /// The loads that a task waits for: it ends when `remaining` falls to 0, or with the first arrival in a batch.
    struct PendingModels final : Object {
        int remaining = 0;
        bool anyArrived = false;
    };

    Routine LoadSingle(std::string str, Action callBack);
    Routine LoadBatch(std::vector<std::string> modes);
    /// Asks for the model's asset; each answer, good or bad, counts down the pending loads.
    void Request(const std::string& str, const Ptr<PendingModels>& pending);
    void Arrive(const std::string& str, const Ptr<AssetRes>& res, const Ptr<PendingModels>& pending);
    void ShowCurrent(const std::string& str);
    void OnPanelOpenCallBack(Panel& panel, const Args& args);

    bool isListening_ = false;
};

}  // namespace Game
