#include "ui/showcase/ui3d_model_loads.h"

#include "engine/assets/assets.h"
#include "framework/core/log/game_log.h"
#include "framework/core/tasks/coroutine_mgr.h"
#include "framework/resources/loading/res.h"
#include "framework/resources/loading/res_kit_const.h"

namespace Game {

Ptr<CoroutineModel> UI3DModelLoads::StartLoad(LoadSlot& slot, Routine routine) {
    if (slot.task) slot.task->Dispose();
    slot.task = CoroutineMgr::CreatCoroutine(std::move(routine), CoroutinePriority::Queue);
    return slot.task;
}

Routine UI3DModelLoads::AwaitAsset(const Object* owner, std::string assetName, Creation create, LoadSlot* slot,
                                   int ticket, Ptr<PendingAsset> pending) {
    const Ptr<AssetRes> res = AssetRes::Allocate(assetName, ResSuffix::prefab);
    if (res->FullName.empty()) co_return;

    const auto arrive = [assetName, create, slot, ticket, pending, res](const Ptr<Engine::Asset>& asset) {
        pending->isDone = true;
        res->Asset = asset;
        if (!asset) return GameLog::LogErrorFormat("加载{0}失败", assetName);
        create(res, IsCurrent(slot, ticket), pending);
    };
    Assets::LoadAsync(res->FullName)->Then(Bind(owner, arrive));
    co_await WaitUntil([pending] { return pending->isDone; });
}

}  // namespace Game
