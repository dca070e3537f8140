/*
 * Carries an item from contact to announcement. A touch by the role starts a timeline that shows
 * the item, and its end leads to FinishPick; without a usable timeline FinishPick runs at once.
 * FinishPick calls the virtual OnGetItem, where the weapon classes add their switch or sound after
 * the base has sent the event, and then raises onPickEnd. While tips are on, a marker is shown or
 * hidden as the item comes into or goes out of view.
 */
#include "game/scene/triggers/scene_trigger_item.h"

#include "engine/core/reflection.h"
#include "framework/core/events/event_center.h"
#include "framework/core/scene/perception.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/resources/audio/sound.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/cameras/environment_camera.h"
#include "game/battle/controllers/battle_role_ctrl.h"
#include "game/battle/timelines/wz_time_line.h"
#include "game/data/event_id.h"
#include "game/scene/triggers/role_contact.h"
#include "game/startup/audio_system.h"

namespace Game {

TORVEX_TYPE(SceneTriggerItem, Component, timeLine, id, tipsPos, showDistance, modeObj, IsShowTips);
TORVEX_TYPE(SceneTriggerItem_Weapon, SceneTriggerItem, isAutoSwitch, isShowWeapon, sound);
TORVEX_TYPE(SceneTriggerItem_MeleeWeapon, SceneTriggerItem, isAutoSwitch, isShowWeapon, sound);

void SceneTriggerItem::OnCreated() {
    Owner().GetComponent<SphereCollider>()->SetTrigger(true);
}

void SceneTriggerItem::Init(std::string newId, Vector3 pos) {
    id = std::move(newId);
    Owner().SetPosition(pos);
}

void SceneTriggerItem::OnTriggerEnter(Collider& other) {
    if (!IsRole(other)) return;

    // A showcase that the content lacks is passed over, as if it had ended.
    const auto showcase = timeLine.empty() ? nullptr : TimeLine::Allocate(timeLine).As<ItemShowTimeLine>();
    // A timeline of another type also gives null here, and the pick-up still completes.
    if (!showcase) {
        FinishPick();
    } else {
        showcase->ShowItem(id);
        showcase->Owner().SetPosition(Owner().Position());
        showcase->AddStopListener(Bind(this, &SceneTriggerItem::FinishPick)).Play();
    }
    // The contact hides the marker and the object at once, while the announcement may come later,
    // when the timeline stops.
    ShowMarker(false);
    Owner().SetActive(false);
}

void SceneTriggerItem::FinishPick() {
    OnGetItem();
    onPickEnd.Raise();
}

void SceneTriggerItem::OnGetItem() {
    EventCenter::SendEvent(EventType::Battle, EventID::GetSceneTriggerItem, this);
}

void SceneTriggerItem::OnFrame() {
    if (!IsShowTips || !BattleMediation::mainCamera) return;

    const bool isInView =
        TransformEx::IsInCameraView(Owner(), *BattleMediation::mainCamera->mainCamera(), showDistance);
    // isSend_ holds the last state sent, so an event goes out on a change of view and not on each
    // frame.
    if (isInView != isSend_) ShowMarker(isInView);
}

void SceneTriggerItem::ShowMarker(bool isShown) {
    isSend_ = isShown;
    EventCenter::SendEvent(EventType::Battle, EventID::CommonTips, tipsPos, isShown);
}

void SceneTriggerItem_Weapon::Init(std::string newId, Vector3 pos) {
    SceneTriggerItem::Init(std::move(newId), pos);
    if (!sound.empty()) PoolableUtil::InitPool<Sound>(AllocateMode::Object, MemoryMode::Temp, 1, 1, {sound});
}

void SceneTriggerItem_Weapon::OnTriggerEnter(Collider& other) {
    if (modeObj->IsActive()) SceneTriggerItem::OnTriggerEnter(other);
}

void SceneTriggerItem_Weapon::OnGetItem() {
    SceneTriggerItem::OnGetItem();
    // The switch names the weapon by its number, as every other switch does.
    if (isAutoSwitch) {
        // An id of "1203" is sent as the number 1203, so a weapon's id must be numeric text when
        // isAutoSwitch is on.
        BattleRoleCtrl::Instance().DoOperate(PlayerOperate::SwitchWeapon, {TypeCastEx::ToInt(id), isShowWeapon});
    }
    if (!sound.empty()) AudioSystem::PlayAudio(sound, false);
}

void SceneTriggerItem_MeleeWeapon::OnGetItem() {
    SceneTriggerItem::OnGetItem();
    if (isAutoSwitch) Owner().SetActive(false);
    if (!sound.empty()) AudioSystem::PlayAudio(sound, false);
}

}  // namespace Game
