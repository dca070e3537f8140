/*
 * Keeps a stage for viewing monster models. A model is requested by name, copied under
 * `devilTrans`, cached hidden in `devilDic`, and made current and visible by `ShowCurrent`. Single
 * loads and preload batches wait in separate tasks but share the request step, the arrival step
 * and the cache. Breaking off a task ends its wait, not the asset request, so a model that comes
 * late is still cached. Light, camera and booth follow the panel events and not the loads.
 */
#include "ui/showcase/ui3d_devil_guide_system.h"

#include "engine/assets/assets.h"
#include "engine/core/reflection.h"
#include "engine/render/camera.h"
#include "framework/core/log/game_log.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/services/async_process.h"
#include "framework/core/tasks/coroutine_mgr.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/resources/loading/instantiate.h"
#include "framework/resources/loading/res.h"
#include "framework/resources/loading/res_kit_const.h"
#include "framework/ui/panels/panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/enums/screen_names.h"
#include "ui/showcase/ui3d_characters.h"
#include "ui/showcase/ui3d_models.h"

namespace Game {

using StageParts::Hide;
using StageParts::Show;

TORVEX_TYPE(UI3DDevilGuideSystem, MonoSingletonBase, camerObj, boothObj, lightObj, guideCamera, devilTrans);

Ptr<AsyncProcess> UI3DDevilGuideSystem::Init(Ptr<AsyncProcess> process) {
    // The start sequence runs again after each battle; the models made before are kept.
    if (!std::exchange(isListening_, true))
        UIMgr::AddOnPanelOpenEndListener(Bind(this, &UI3DDevilGuideSystem::OnPanelOpenCallBack));
    return MonoSingletonBase::Init(std::move(process));
}

void UI3DDevilGuideSystem::OnSingletonInit() {
    Owner().KeepAcrossScenes();
}

void UI3DDevilGuideSystem::OnSingletonDispose() {
    // The callback is built anew from the same object and method as in `Init`; the two must stay
    // alike for the removal to match. Clearing the flag lets a later `Init` register again.
    UIMgr::RemoveOnPanelOpenEndListener(Bind(this, &UI3DDevilGuideSystem::OnPanelOpenCallBack));
    isListening_ = false;
}

void UI3DDevilGuideSystem::OnPanelOpenCallBack(Panel& panel, const Args& /*args*/) {
    if (TypeCastEx::ToEnum<UIName>(panel.panelInfo.name) == UIName::DevilInfo) {
        Show(lightObj);
        Show(camerObj);
        Show(boothObj);
        return;
    }
    // A different panel that finishes opening switches the stage off. The models keep their own
    // visibility, and the shared audio is stopped if a monster has been made current before.
    Hide(camerObj);
    Hide(boothObj);
    Hide(lightObj);
    if (curDevil) UI3DDevilGuide::StopSharedAudio();
}

// Requests.

void UI3DDevilGuideSystem::LoadDevilMode(const std::string& str, const Action& callBack) {
    // The handle is not cleared when a load ends, so once a load has been started here, later
    // calls hide the cached models even if that load finished long ago.
    if (devilModel) {
        devilModel->Dispose();
        HideAllMode(nullptr);
    }
    if (devilDic.contains(str)) {
        if (curDevil) {
            Hide(curDevil);
            ShowCurrent(str);
        }
        if (callBack) callBack();
        return;
    }
    devilModel = CoroutineMgr::CreatCoroutine(LoadSingle(str, callBack), CoroutinePriority::Queue);
}

void UI3DDevilGuideSystem::HideAllMode(const Action& callBack) {
    if (!devilModel) return;
    for (const auto& [name, model] : devilDic)
        Hide(model);
    if (callBack) callBack();
}

void UI3DDevilGuideSystem::LoadModes(const std::vector<std::string>& modes) {
    if (devilModels) devilModels->Dispose();
    devilModels = CoroutineMgr::CreatCoroutine(LoadBatch(modes), CoroutinePriority::Queue);
}

// Leaves the model shown before as it is; a caller that switches models hides the old one first,
// for example through `HideAllMode`.
void UI3DDevilGuideSystem::SetShowMode(const std::string& str) {
    if (!devilDic.contains(str)) return;
    ShowCurrent(str);
}

void UI3DDevilGuideSystem::RotateRoleMode(Vector2 dir, Vector2 point) {
    if (curDevil) curDevil->PlayerRotate(dir, point);
}

void UI3DDevilGuideSystem::ShowCurrent(const std::string& str) {
    curDevil = devilDic.at(str);
    curDevil->Init(str);
    Show(curDevil);
}

// Loading. A task waits only while an answer is due: a missing or broken asset answers too, so that no task holds its
// place in the scheduler for ever.

Routine UI3DDevilGuideSystem::LoadSingle(std::string str, Action callBack) {
    // Looked up again because a preload may have cached the name before this task gets to run. The
    // parameters are values, since a reference to the caller's string could dangle once the
    // coroutine is suspended.
    if (devilDic.contains(str)) {
        ShowCurrent(str);
        if (callBack) callBack();
        co_return;
    }
    const Ptr<PendingModels> pending = New<PendingModels>();
    Request(str, pending);
    // Passes at once when `Request` found no asset path, as the count is then still 0.
    co_await WaitUntil([pending] { return pending->remaining == 0; });
    // A preload of the same monster may have brought its model first; the request answers once the model is there.
    if (devilDic.contains(str) && callBack) callBack();
}

Routine UI3DDevilGuideSystem::LoadBatch(std::vector<std::string> modes) {
    const Ptr<PendingModels> pending = New<PendingModels>();
    for (const std::string& name : modes) {
        // With three names of which one is cached, two are requested. The first model kept ends
        // the wait while `remaining` is 1, and the other is cached when it comes. A name listed
        // twice may be requested twice; `Arrive` keeps one copy.
        if (!devilDic.contains(name)) Request(name, pending);
    }
    co_await WaitUntil([pending] { return pending->anyArrived || pending->remaining == 0; });
}

void UI3DDevilGuideSystem::Request(const std::string& str, const Ptr<PendingModels>& pending) {
    const Ptr<AssetRes> res = AssetRes::Allocate(devilStr + str, ResSuffix::prefab);
    if (res->FullName.empty()) return;
    // Counted before the load starts, so that even an immediate answer takes the count from 1 to
    // 0.
    ++pending->remaining;
    const auto arrive = [this, str, res, pending](const Ptr<Engine::Asset>& asset) {
        --pending->remaining;
        res->Asset = asset;
        if (!asset) return GameLog::LogErrorFormat("加载{0}失败", res->AssetName);
        Arrive(str, res, pending);
    };
    Assets::LoadAsync(res->FullName)->Then(Bind(this, arrive));
}

void UI3DDevilGuideSystem::Arrive(const std::string& str, const Ptr<AssetRes>& res, const Ptr<PendingModels>& pending) {
    const Ref<SceneObject> copy = ResKitExstensions::CopyUnder(*res, devilTrans);
    if (!copy) return;
    const Ref<UI3DDevilGuide> model = copy->GetComponent<UI3DDevilGuide>();
    // A model is stored hidden: the stage shows only what a request makes current. A second copy of a name that
    // another load brought first, or one without its component, is not kept.
    if (!model || devilDic.contains(str)) {
        if (!model) GameLog::LogErrorFormat("res asset is null!!! res name :{0}", res->AssetName);
        GameObjectEx::Destroy(copy);
        return;
    }
    copy->SetLocalPosition(Vector3(0));
    copy->SetLocalEulerAngles(Vector3(0));
    Hide(model);
    devilDic[str] = model;
    pending->anyArrived = true;
}

}  // namespace Game
