/*
 * Sets the game's time scale to 0 or 1 as the battle stops and goes on. A pause, the player's
 * pause operation and the weapon choice write the scale directly, while the tutorial's guide
 * events go through BattleFlow, so that the whole battle is paused. The scale is one shared value
 * with no count of who stopped it, so the latest write wins. OnExit takes off the listeners that
 * OnEnter and OnReady add.
 */
#include "game/battle/controllers/battle_time_ctrl.h"

#include "framework/core/events/event_center.h"
#include "framework/core/time/time_util.h"
#include "game/battle/battle_flow.h"
#include "game/battle/battle_listener_mgr.h"
#include "game/modes/battle_mode_system.h"

namespace Game {
namespace {

void OnGuidePause() {
    BattleFlow::Instance().Pause();
}

void OnGuideUnPause() {
    BattleFlow::Instance().UnPause();
}

// With no battle mode set, choosing a weapon stops time. When the mode forbids pausing, neither
// the start nor the end of the choice touches the time scale.
bool StopsTime(RoleState state) {
    const Ptr<BattleModeBase>& mode = BattleModeSystem::Instance().curBattleMode;
    return state == RoleState::SelectingWeapon && (!mode || mode->CanPause());
}

}  // namespace

void BattleTimeCtrl::OnEnter(Ptr<LevelInfo> newLevel) {
    BattleCtrl::OnEnter(newLevel);
    EventCenter::AddListener(MEventType::Common, MEventID::GuidePause, OnGuidePause);
    EventCenter::AddListener(MEventType::Common, MEventID::GuideUnPause, OnGuideUnPause);
}

void BattleTimeCtrl::OnReady() {
    BattleListenerMgr::Instance().RegisteListener(this);
    ReadyDone(true);
}

void BattleTimeCtrl::OnPause() {
    TimeUtil::SetTimeScale(0);
}

void BattleTimeCtrl::OnUnPause() {
    TimeUtil::SetTimeScale(1);
}

void BattleTimeCtrl::OnExit() {
    BattleCtrl::OnExit();
    BattleListenerMgr::Instance().UnRegisteListener(this);
    EventCenter::RemoveListener(MEventType::Common, MEventID::GuidePause, OnGuidePause);
    EventCenter::RemoveListener(MEventType::Common, MEventID::GuideUnPause, OnGuideUnPause);

    // A battle may be left while it is paused.
    TimeUtil::SetTimeScale(1);
}

void BattleTimeCtrl::OnPlayerOperate(PlayerOperate operate, const Args& args) {
    if (operate == PlayerOperate::Pause) TimeUtil::SetTimeScale(0);
}

void BattleTimeCtrl::OnRoleAddState(RoleState state, const Args& args) {
    if (StopsTime(state)) TimeUtil::SetTimeScale(0);
}

void BattleTimeCtrl::OnRoleRemoveState(RoleState state, const Args& args) {
    if (StopsTime(state)) TimeUtil::SetTimeScale(1);
}

}  // namespace Game
