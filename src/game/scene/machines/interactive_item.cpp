/*
 * Runs machine items that the player sets off by pressing a button or by shooting them, and a
 * barrel that explodes. Trigger contact records that the role is near, and the frame update turns
 * that into show and hide events for the button. A press comes back through OnPlayerOperate and
 * spends a use, while a shot goes through OnShot and starts the item's change: move or turn, wait,
 * and return. The barrel overrides the interaction to play its effect, hurt what is in range and
 * switch itself off. The flag isInteracting spans the whole change and blocks further shots until
 * the item is back.
 */
#include "game/scene/machines/interactive_item.h"

#include "engine/animation/tweens.h"
#include "engine/base/text.h"
#include "engine/core/reflection.h"
#include "engine/physics/collider.h"
#include "framework/core/events/event_center.h"
#include "framework/core/log/game_log.h"
#include "framework/core/scene/perception.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_task.h"
#include "framework/resources/effects/scene_effect.h"
#include "framework/resources/loading/object_mgr.h"
#include "framework/ui/guide/guide_mgr.h"
#include "game/battle/battle_listener_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/cameras/environment_camera.h"
#include "game/data/event_id.h"
#include "game/role/damage/damage_info.h"
#include "game/role/damage/explosion.h"
#include "game/scene/triggers/role_contact.h"
#include "game/startup/audio_system.h"

namespace Game {

TORVEX_TYPE(InteractiveItem, InteractiveObject, ItemChangeType, finallyAngle, finallyPosition, changeDuration,
            cdDuration, interactiveObject, useCount, tipsPos);
TORVEX_TYPE(Bangalore, InteractiveItem, radius, damage, force, upwardsModifier, layerMask, explosion, explosionSound,
            explodePoint);

namespace {

/// The first guide: while it runs, a button once shown stays.
constexpr int kFirstGuide = 101;
constexpr char kMechanisms[] = "Mechanisms";

}  // namespace

// The uses left start at useCount; with 0 the frame update returns early and never shows the
// button.
void InteractiveItem::OnCreated() {
    InteractiveObject::OnCreated();
    curUseCount = useCount;
}

void InteractiveItem::OnEnabled() {
    BattleListenerMgr::Instance().RegisteListener(this);
}

void InteractiveItem::OnDisabled() {
    BattleListenerMgr::Instance().UnRegisteListener(this);
}

bool InteractiveItem::canHurt() const {
    return !isInteracting && !ContainsState(InteractiveState::Lock) && CanTrigger();
}

void InteractiveItem::OnTriggerEnter(Collider& other) {
    if (!IsRole(other) || curUseCount < 1 || ContainsState(InteractiveState::Lock)) return;
    OnInteractiveObjectDisable();
    isInTriggerRange = true;
}

void InteractiveItem::OnTriggerExit(Collider& other) {
    InteractiveObject::OnTriggerExit(other);
    isInTriggerRange = false;
}

// Needs uses left, a finished battle setup and the Click type. The button shows only while the
// role is in the trigger and the item is in the camera's view, so turning away hides it even at
// close range.
void InteractiveItem::OnFrame() {
    if (curUseCount <= 0 || !BattleMediation::allInitComplete ||
        interactiveObjectInfo.interactiveType != InteractiveType::Click) {
        return;
    }
    const Ref<EnvironmentCamera> view = BattleMediation::mainCamera;
    const bool isSeen =
        isInTriggerRange && view && view->camera && TransformEx::IsInCameraView(Owner(), *view->camera, 0);
    if (!isSeen) {
        HideButton();
        return;
    }
    // While the linked object is busy the button keeps its present state, neither shown nor
    // hidden.
    if (interactiveObject && interactiveObject->isInteracting) return;
    ShowButton();
}

// The flags make the per-frame calls send one event per change instead of one per frame.
void InteractiveItem::ShowButton() {
    if (isShow) return;
    GameLog::Log("机关装置--->>>显示交互按钮");
    EventCenter::SendEvent(EventType::Battle, EventID::ShowInteractiveButton, Ref<Object>(this));
    isShow = true;
    isHide = false;
}

// While the first guide is unfinished neither flag changes, so OnFrame tries again each frame and
// the hide event goes out once the guide is done.
void InteractiveItem::HideButton() {
    if (isHide || !GuideMgr::IsGuideDone(kFirstGuide)) return;
    GameLog::Log("机关装置--->>>隐藏交互按钮");
    EventCenter::SendEvent(EventType::Battle, EventID::HideInteractiveButton, Ref<Object>(this));
    isHide = true;
    isShow = false;
}

// The event carries the item whose button was pressed, and comparing addresses makes the other
// items ignore it. A press costs a use whatever TryInteractive does: with useCount 2, two presses
// take curUseCount to 1 and then 0.
void InteractiveItem::OnPlayerOperate(PlayerOperate operate, const Args& args) {
    if (operate != PlayerOperate::Interactive || args.empty()) return;
    if (args[0].As<Ref<Object>>().Get() != static_cast<Object*>(this)) return;

    GameLog::Log("机关装置--->>>玩家点击了交互按钮：TryInteractive()");
    TryInteractive();
    --curUseCount;
    // The press hid the button; the item shows it again only while it has uses left.
    isShow = false;
    isHide = true;
}

void InteractiveItem::ShowMarker(bool shown) {
    if (tipsPos) EventCenter::SendEvent(EventType::Battle, EventID::CommonTips, tipsPos, shown);
}

// Shots do not touch curUseCount; what limits them is canHurt, which is false while the item is
// locked or still changing.
void InteractiveItem::OnShot() {
    if (!CanTrigger() || !canHurt() || interactiveObjectInfo.interactiveType != InteractiveType::Shoot) return;
    Interactive();
    ChangeItem();
}

// Kills the running tween first, so that two tweens never drive the item at once. Positions and
// angles are local, relative to the parent.
Ptr<Tween> InteractiveItem::MoveTo(Vector3 position, Vector3 angles) {
    Tweens::Kill(tween_);
    if (ItemChangeType == InteractiveItemChangeType::Position) {
        tween_ = Tweens::LocalMove(Owner(), position, changeDuration);
    } else {
        tween_ = Tweens::LocalRotate(Owner(), angles, changeDuration);
    }
    return tween_;
}

void InteractiveItem::ChangeItem() {
    // Busy until it is back, so that hits during the change do not set it off again.
    isInteracting = true;
    switch (ItemChangeType) {
        case InteractiveItemChangeType::None:
            isInteracting = false;
            return;
        case InteractiveItemChangeType::Hide:
            Owner().SetActive(false);
            return;
        case InteractiveItemChangeType::Position:
        case InteractiveItemChangeType::Angle:
            break;
    }
    // With changeDuration 1 and cdDuration 3, the item moves for 1 second, waits 3 and returns in
    // 1, so it ignores shots for about 5 seconds.
    MoveTo(finallyPosition, finallyAngle)->OnComplete(Bind(this, [this] {
        cdTask_ = TimeTask::Allocate(cdDuration, 1);
        cdTask_->AddEndListener(Bind(this, &InteractiveItem::ChangeBack)).Start();
    }));
}

void InteractiveItem::ChangeBack() {
    cdTask_ = nullptr;
    MoveTo(resetPosition, resetAngle)->OnComplete(Bind(this, [this] {
        tween_ = nullptr;
        isInteracting = false;
    }));
}

// The tween and the wait stop before the base class restarts, so a change left over from the last
// battle cannot move the item afterwards.
void InteractiveItem::OnBattleRestart() {
    Tweens::Kill(tween_);
    if (cdTask_) cdTask_->Stop();
    cdTask_ = nullptr;
    InteractiveObject::OnBattleRestart();
    isInTriggerRange = false;
    curUseCount = useCount;
}

void InteractiveItem::DisposeWiring() {
    InteractiveObject::DisposeWiring();
    Tweens::Kill(tween_);
    if (cdTask_) cdTask_->Stop();
    cdTask_ = nullptr;
}

// Reads radius, damage, force and upwards modifier in that order: "5_100_20_1" gives 5, 100, 20
// and 1. Missing trailing numbers become 0 and replace the values set before.
void Bangalore::InitDataFromOrganObject(const std::string& args) {
    const std::vector<std::string> numbers = Split(args, '_');
    const auto number = [&numbers](size_t index) { return index < numbers.size() ? ToFloat(numbers[index]) : 0.f; };
    radius = number(0);
    damage = number(1);
    force = number(2);
    upwardsModifier = number(3);
}

void Bangalore::Interactive() {
    // A blast sets off what it reaches, itself and its neighbours included: each barrel goes off once a battle.
    if (hasExploded_) return;
    // Set before MakeDamage, because the blast can call back into this method while it is still
    // running.
    hasExploded_ = true;

    InteractiveObject::Interactive();
    const Vector3 point = explodePoint ? explodePoint->Position() : Owner().Position();
    SceneEffect::Allocate(explosion)->Play(nullptr, point, Vector3(0), Vector3(0), Vector3(1));
    MakeDamage();
    if (!explosionSound.empty()) {
        AudioSystem::PlayAudio(explosionSound, CommonSceneObjects::Instance().MSoundTrans(), Owner().Position());
    }
    Owner().SetActive(false);
}

// Distances are measured from the barrel itself, even when explodePoint places the visible effect
// elsewhere. Targets without a damagable are skipped.
void Bangalore::MakeDamage() {
    const Vector3 centre = Owner().Position();
    for (const ExplosionTarget& target : IExplosiveEx::GetIdamagables(centre, radius, layerMask, agent())) {
        if (!target.damagable) continue;
        target.damagable->OnExplosionHurt(DamageInfo::CreateDamageInfo<DamageInfo_Normal>(
            this, target.damagable, DamageType::Explosion, kMechanisms, damage, target.offset, force, radius,
            upwardsModifier, centre));
    }
}

void Bangalore::Reset() {
    InteractiveItem::Reset();
    hasExploded_ = false;
}

}  // namespace Game
