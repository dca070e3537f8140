#include "framework/resources/loading/res.h"

#include <stdexcept>

#include "engine/assets/assets.h"
#include "framework/core/log/game_log.h"
#include "framework/core/tasks/coroutine_mgr.h"
#include "framework/resources/loading/res_mgr.h"

namespace Torvex {

Res::Res(std::string resName, std::string_view suffix)
    : AssetName(std::move(resName)),
      AssetNameWithSuffix(AssetName + std::string(suffix)),
      FullName(ResMgr::GetFullName(AssetNameWithSuffix)) {}

bool Res::DoRecycle() {
    throw std::logic_error("a resource handle is not pooled");
}

void Res::OnZeroRef() {
    if (Asset) ResMgr::UnloadAsset(*Asset);
    Asset = nullptr;
    AssetName.clear();
    Dispose();
}

Ptr<AssetRes> AssetRes::Allocate(std::string resName, std::string_view suffix) {
    return New<AssetRes>(std::move(resName), suffix);
}

Ptr<IRes> AssetRes::LoadSycn() {
    if (!FullName.empty()) Asset = Assets::Load(FullName);
    return this;
}

void AssetRes::LoadAsycn(Callback<void(Ptr<IRes>)> callBack) {
    CoroutineMgr::CreatCoroutine(LoadAsycnCor(this, std::move(callBack)));
}

void AssetRes::LoadAsycn(Callback<void(Ptr<IRes>, const Args&)> callBack, Args args) {
    LoadAsycn(Unowned([callBack, args](Ptr<IRes> res) { callBack(res, args); }));
}

Routine AssetRes::LoadAsycnCor(Ptr<AssetRes> res, Callback<void(Ptr<IRes>)> callBack) {
    if (!res->FullName.empty()) {
        const Ptr<Engine::Asset> asset = co_await Assets::LoadAsync(res->FullName);
        res->Asset = asset;
    }
    if (res->Asset) {
        callBack(res);
    } else {
        GameLog::LogErrorFormat("加载{0}失败", res->AssetName);
    }
}

}  // namespace Torvex
