/*
 * Hands out pooled timelines by name and wraps playback in changes to the screen. `Allocate`
 * records its result as the current timeline of the battle. `OnPlay` and `OnStop` apply the
 * operations set in `playOP` and `cloaseOP` through `DoTLOP`, and send the events that tell the
 * battle of the beginning and the end.
 */
#include "game/battle/timelines/wz_time_line.h"

#include "engine/base/log.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/events/event_center.h"
#include "framework/core/log/game_log.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/resources/loading/res_mgr.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/controllers/battle_role_ctrl.h"
#include "game/data/enums/screen_names.h"
#include "game/data/event_id.h"

namespace Game {

TORVEX_TYPE(WzTimeLine, TimeLineObject, type, chapter, isStopBGMusice, isStopSceneMusice, isForceSetPlayerPosition,
            isPlotNpc, isSetPosAngle, playOP, cloaseOP);
TORVEX_TYPE(ItemShowTimeLine, WzTimeLine, items);
TORVEX_TYPE(ExecuteTimeLine, WzTimeLine, executeAction, effectPoint);

Ref<TimeLineObject> TimeLine::Allocate(std::string_view name) {
    if (!ResMgr::Has(std::string(name), ResSuffix::prefab)) {
        Log::Error(Format("There is no timeline {0}", name));
        return nullptr;
    }
    const Ref<TimeLineObject> timeLine = PoolableUtil::AllocatePrefab<TimeLineObject>(name);
    // A pooled object may still carry the speed of its last use, such as the slowdown of a
    // quick-time event.
    timeLine->SetTimeScale(1);
    BattleMediation::curTimeLine = timeLine;
    return timeLine;
}

Ref<TimeLineObject> TimeLine::TryAllocate(std::string_view name) {
    if (!ResMgr::Has(std::string(name), ResSuffix::prefab)) {
        Log::Error(Format("there is no timeline \"{0}\"", name));
        return nullptr;
    }
    return Allocate(name);
}

void WzTimeLine::DoTLOP(TLOP op) {
    // `None` is a bit of its own, so it is told apart by equality.
    if (op == TLOP::None) return;

    // With both flags of a pair set, the second wins: the camera ends off and the panel closed.
    if (HasFlag(op, TLOP::OpenCamera)) BattleMediation::EnableMainCamera(true);
    // Flags combine by addition: a value of 10 is `CloseCamera` (2) plus `CloseBattleUI` (8), so
    // the camera goes off and the panel is hidden.
    if (HasFlag(op, TLOP::CloseCamera)) BattleMediation::EnableMainCamera(false);
    if (HasFlag(op, TLOP::OpenBattleUI)) UIMgr::OpenUI(UIName::Battle, true);
    if (HasFlag(op, TLOP::CloseBattleUI)) UIMgr::CloseUI(UIName::Battle, UICloseMode::Hide);
    if (HasFlag(op, TLOP::NextNodePos)) BattleRoleCtrl::Instance().SetNextPos();
}

void WzTimeLine::OnPlay() {
    // The screen changes before playback starts, and the event goes out last, when the base class
    // has already begun to play.
    DoTLOP(playOP);
    TimeLineObject::OnPlay();
    EventCenter::SendEvent(EventType::Battle, EventID::TimeLinePlayBegan, this);
}

void WzTimeLine::OnStop(TimelineDirector& director) {
    DoTLOP(cloaseOP);
    // Sent before the base class stops, so listeners hear of the end ahead of its own handling.
    EventCenter::SendEvent(EventType::Battle, EventID::TimeLinePlayComplete, this);
    TimeLineObject::OnStop(director);
}

void ItemShowTimeLine::ShowItem(std::string_view id) {
    for (const Ref<SceneObject>& item : items) {
        // Sets the state of each item, so a previous choice needs no undoing; an id that matches
        // no name hides them all.
        item->SetActive(item->Name() == id);
    }
}

}  // namespace Game
