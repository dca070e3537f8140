/*
 * Loads and unloads scenes through handles that tell their listeners of the stages, and keeps a
 * stack of additive scenes. `StartLoad` leads to `BeginLoad`, which leaves the rest to a
 * coroutine; an additive load first takes the top scene off the stack and waits until its
 * unloading is announced. Start listeners must be set before `StartLoad`, since the signal is
 * raised within that call when nothing has to be unloaded first.
 */
#include "framework/resources/loading/scene_mgr.h"

#include <algorithm>

#include "engine/assets/scene_loader.h"
#include "framework/core/log/game_log.h"
#include "framework/core/tasks/coroutine_mgr.h"
#include "framework/resources/loading/res_kit_const.h"

namespace Torvex {

SceneRes::SceneRes(std::string resName) : Res(std::move(resName), ResSuffix::scene) {}

Ptr<SceneRes> SceneRes::Allocate(std::string resName) {
    return New<SceneRes>(std::move(resName));
}

SceneRes& SceneRes::SetLoadMode(Torvex::LoadSceneMode mode) {
    LoadSceneMode = mode;
    return *this;
}

SceneRes& SceneRes::SetStart(const Action& callBack) {
    OnStartLoad_.Add(callBack);
    return *this;
}

SceneRes& SceneRes::SetLoading(const Callback<void(float)>& callBack) {
    OnLoading_.Add(callBack);
    return *this;
}

SceneRes& SceneRes::SetComeplete(const Callback<void(SceneRes&)>& callBack) {
    OnLoadCompleted_.Add(callBack);
    return *this;
}

SceneRes& SceneRes::SetUnloadComplete(const Callback<void(SceneRes&)>& callBack) {
    OnUnloadCompleted_.Add(callBack);
    return *this;
}

void SceneRes::StartLoad() {
    const Ptr<SceneRes> previous = LoadSceneMode == Torvex::LoadSceneMode::Additive ? SceneMgr::TopScene() : nullptr;
    if (!previous) return BeginLoad();

    // The listener must be in place before `Unload` is called below. It holds a `Ptr` to the new
    // scene, so that the handle lives on until the old scene is gone, even if the caller drops it.
    previous->SetUnloadComplete(Unowned([next = Ptr(this)](SceneRes& unloaded) {
        unloaded.Dispose();
        next->BeginLoad();
    }));
    previous->Unload();
}

void SceneRes::BeginLoad() {
    OnStartLoad_.Raise();
    // The coroutine takes a `Ptr`, which keeps the handle alive while it is suspended.
    CoroutineMgr::CreatCoroutine(LoadAsycn(this));
}

void SceneRes::Unload() {
    CoroutineMgr::CreatCoroutine(WaitUnload(this));
}

Routine SceneRes::LoadAsycn(Ptr<SceneRes> scene) {
    // An empty address ends the load without a further signal, though the start signal has been
    // raised already.
    if (scene->FullName.empty()) co_return;

    const Ref<SceneObject> instance = co_await Scene::LoadAsync(scene->FullName);
    if (!instance) co_return;
    scene->sceneInstance_ = instance;

    // The scene's own start hooks run before anybody is told that it is there.
    co_await NextFrame();
    scene->OnLoadCompleted_.Raise(*scene);
}

Routine SceneRes::WaitUnload(Ptr<SceneRes> scene) {
    // A handle whose scene never loaded has no instance, yet its listeners are still told, so a
    // load that waits on this one goes ahead.
    if (scene->sceneInstance_) scene->sceneInstance_->Destroy();
    co_await NextFrame();
    scene->OnUnloadCompleted_.Raise(*scene);
}

namespace SceneMgr {
namespace {

std::vector<Ptr<SceneRes>> AdditiveSceneStack;

}  // namespace

Ptr<SceneRes> LoadScene(std::string sceneName) {
    return SceneRes::Allocate(std::move(sceneName));
}

Ptr<SceneRes> LoadScene(EnumValue scene) {
    return LoadScene(scene.ToString());
}

void PushScene2Stack(Ptr<SceneRes> scene) {
    if (std::ranges::count(AdditiveSceneStack, scene) > 0) return;

    GameLog::LogFormat("PushScene2Stack {0}", scene->AssetName);
    AdditiveSceneStack.push_back(std::move(scene));
}

Ptr<SceneRes> PopScene() {
    if (AdditiveSceneStack.empty()) return nullptr;

    const Ptr<SceneRes> scene = AdditiveSceneStack.back();
    AdditiveSceneStack.pop_back();
    GameLog::LogFormat("PopScene {0}", scene->AssetName);
    return scene;
}

Ptr<SceneRes> TopScene() {
    return PopScene();
}

}  // namespace SceneMgr
}  // namespace Torvex
