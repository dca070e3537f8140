/*
 * Holds the steps that the 3D stages share: registering their listeners, replacing the running
 * load of a slot, and waiting for an asset. The state of a load lives in its slot and in a
 * `PendingAsset`, which the arrival callback and the waiting coroutine both hold.
 */
#include "ui/showcase/ui3d_model_loads.h"

#include "engine/assets/assets.h"
#include "framework/core/events/event_center.h"
#include "framework/core/log/game_log.h"
#include "framework/core/tasks/coroutine_mgr.h"
#include "framework/resources/loading/res.h"
#include "framework/resources/loading/res_kit_const.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/skin_data.h"
#include "game/data/data_system.h"
#include "game/data/event_id.h"

namespace Game {

void UI3DModelLoads::Listen(const StageListeners& listeners) {
    EventCenter::AddListener(EventType::Battle, EventID::BattleFlowEnter, listeners.onBattleFlowEnter);
    UIMgr::AddOnPanelOpenEndListener(listeners.onPanelOpened);
}

void UI3DModelLoads::StopListening(const StageListeners& listeners) {
    EventCenter::RemoveListener(EventType::Battle, EventID::BattleFlowEnter, listeners.onBattleFlowEnter);
    UIMgr::RemoveOnPanelOpenEndListener(listeners.onPanelOpened);
}

Ptr<SkinData> UI3DModelLoads::SkinRow(int id) {
    return DataSystem::GetConfigTable<SkinData>()->Where([id](const SkinData& row) { return row.ID == id; });
}

Ptr<CoroutineModel> UI3DModelLoads::StartLoad(LoadSlot& slot, Routine routine) {
    // Disposes of the old wait before its handle is overwritten. The ticket is not touched here;
    // `Request` has already advanced it.
    if (slot.task) slot.task->Dispose();
    slot.task = CoroutineMgr::CreatCoroutine(std::move(routine), CoroutinePriority::Queue);
    return slot.task;
}

Routine UI3DModelLoads::AwaitAsset(const Object* owner, std::string assetName, Creation create, LoadSlot* slot,
                                   int ticket, Ptr<PendingAsset> pending) {
    const Ptr<AssetRes> res = AssetRes::Allocate(assetName, ResSuffix::prefab);
    // Ends with `isDone` still false and without running `create`.
    if (res->FullName.empty()) co_return;

    const auto arrive = [assetName, create, slot, ticket, pending, res](const Ptr<Engine::Asset>& asset) {
        pending->isDone = true;
        res->Asset = asset;
        if (!asset) return GameLog::LogErrorFormat("加载{0}失败", assetName);
        // Currency is judged on arrival: a load with ticket 1 whose slot has moved on to 2 passes
        // false. A null slot counts as current.
        create(res, IsCurrent(slot, ticket), pending);
    };
    // The callback holds a raw pointer to the slot, so `owner` must be an object that the slot
    // does not die before.
    Assets::LoadAsync(res->FullName)->Then(Bind(owner, arrive));
    co_await WaitUntil([pending] { return pending->isDone; });
}

}  // namespace Game
