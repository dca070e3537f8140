#pragma once

#include "engine/scene/scene_object.h"
#include "framework/resources/loading/res.h"

namespace Torvex {

enum class LoadSceneMode { Single = 0, Additive = 1 };

/// The handle of a scene: `SceneMgr::LoadScene(name)->SetComeplete(listener).StartLoad();`. Listeners accumulate.
class SceneRes final : public Res {
public:
    explicit SceneRes(std::string resName);
    static Ptr<SceneRes> Allocate(std::string resName);

    SceneRes& SetLoadMode(Torvex::LoadSceneMode mode);
    SceneRes& SetStart(const Action& callBack);
    /// A scene loads in one step, so these hear nothing.
    SceneRes& SetLoading(const Callback<void(float)>& callBack);
    /// Not called when the load fails.
    SceneRes& SetComeplete(const Callback<void(SceneRes&)>& callBack);
    SceneRes& SetUnloadComplete(const Callback<void(SceneRes&)>& callBack);

    /// The new scene replaces the open one in either mode; an additive load first unloads the top of the scene stack.
    void StartLoad();
    void Unload();

    Torvex::LoadSceneMode LoadSceneMode = Torvex::LoadSceneMode::Single;

private:
    static Routine LoadAsycn(Ptr<SceneRes> scene);
    static Routine WaitUnload(Ptr<SceneRes> scene);
    void BeginLoad();

    Signal<> OnStartLoad_;
    Signal<float> OnLoading_;
    Signal<SceneRes&> OnLoadCompleted_;
    Signal<SceneRes&> OnUnloadCompleted_;
    Ref<SceneObject> sceneInstance_;
};

namespace SceneMgr {

Ptr<SceneRes> LoadScene(std::string sceneName);
Ptr<SceneRes> LoadScene(EnumValue scene);

/// Does nothing for a scene that is on the stack already.
void PushScene2Stack(Ptr<SceneRes> scene);
/// Empty when the stack is.
Ptr<SceneRes> PopScene();
/// Also takes the scene off the stack.
Ptr<SceneRes> TopScene();

}  // namespace SceneMgr
}  // namespace Torvex
