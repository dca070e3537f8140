/*
 * Spreads the arms of the weapon crosshairs with the current inaccuracy, picks which crosshair is
 * visible, and flashes marks when a shot lands. CrosshairMgr reacts to weapon switches and to
 * role, camera and joystick states, telling state markers from weapon crosshairs by the
 * IRoleStateCrosshair interface. CrosshairEffect takes hit events independently of the manager and
 * passes them to HitEffect and, for a dead monster, to KillEffect. Both effects can be triggered
 * again while still running, so they stop their earlier timers and tweens before starting over.
 */
#include "ui/battle/crosshair_mgr.h"

#include <algorithm>
#include <limits>

#include "engine/animation/tween.h"
#include "engine/animation/widget_tweens.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/image.h"
#include "engine/canvas/ui_rect.h"
#include "engine/core/reflection.h"
#include "framework/core/events/event_center.h"
#include "framework/core/time/time_task.h"
#include "game/battle/battle_listener_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/data/event_id.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/modules/frame_monster_state.h"
#include "game/monsters/monster_component.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/role/damage/damage_part.h"
#include "game/role/damage/fire_area.h"
#include "game/role/weapons/weapon4battle.h"
#include "game/startup/setting_system.h"

namespace Game::UI {

TORVEX_TYPE(SpreadCrosshair, Crosshair);
TORVEX_TYPE(PistolCrosshair, SpreadCrosshair, crossLeftImage, crossRightImage, crossCenter);
TORVEX_TYPE(RifleCrosshair, SpreadCrosshair, crossUpImage, crossDownImage, crossLeftImage, crossRightImage,
            crossCenter);
TORVEX_TYPE(ShotGunCrosshair, SpreadCrosshair, crossLeftImage, crossRightImage);
TORVEX_TYPE(RPGCrosshair, SpreadCrosshair, crossUpImage, crossDownImage, crossLeftImage, crossRightImage);
TORVEX_TYPE(SprintCrossHair, Crosshair);
TORVEX_TYPE(CrosshairMgr, Component, allCrosshair, canvasGroup);
TORVEX_TYPE(HitEffect, Component, fadeGroup, crossRightUpImage, crossLeftUpImage, crossLeftDownImage,
            crossRightDownImage, weakColor, hitDuration, distance, timer);
TORVEX_TYPE(KillEffect, Component, line1, line2, startColor, duration);
TORVEX_TYPE(CrosshairEffect, Component, killEffect, hitEffect);

namespace {

/// The share of the way to its target an arm covers each physics step.
constexpr float kArmEase = 0.2f;
/// The offset of an arm per unit of inaccuracy.
constexpr float kArmSpread = 20;
constexpr float kFadeTime = 0.2f;

Vector2 PositionOf(const Ref<Image>& image) {
    return UIRect::Of(image->Owner()).AnchoredPosition();
}

void Place(const Ref<Image>& image, Vector2 position) {
    UIRect::Of(image->Owner()).SetAnchoredPosition(position);
}

void SetActive(const Ref<Crosshair>& crosshair, bool active) {
    if (crosshair) crosshair->Owner().SetActive(active);
}

// A null crosshair also gives false, so callers that want weapon crosshairs test for null
// themselves.
bool IsRoleState(const Ref<Crosshair>& crosshair) {
    return dynamic_cast<const IRoleStateCrosshair*>(crosshair.Get()) != nullptr;
}

}  // namespace

// The arms are laid out at their gap from the centre; the spread is measured from there.
void SpreadCrosshair::OnCreated() {
    // An unassigned image still gets an entry, with a zero rest that is never used because the
    // step skips it. Images assigned after creation are not picked up.
    for (const auto& [image, perUnit] : Arms())
        arms_.push_back({image, perUnit, image ? PositionOf(image) : Vector2(0)});
}

void SpreadCrosshair::OnFixedStep() {
    const float i = BattleMediation::currentInaccuracy;
    for (const Arm& arm : arms_) {
        if (!arm.image) continue;
        // The target is reckoned from the rest position, not from where the arm is, so the spread
        // cannot build up. At inaccuracy 0.5 an arm with perUnit {1, 0} aims 10 units out: the
        // first step moves it 2, the second 1.6 of the remaining 8, and it returns the same way
        // when the inaccuracy drops.
        const Vector2 target = arm.rest + arm.perUnit * (kArmSpread * i);
        const Vector2 at = PositionOf(arm.image);
        Place(arm.image, at + (target - at) * kArmEase);
    }
}

void SpreadCrosshair::OnResetCrosshair(Color color) {
    // Coloured may hold more than Arms: the pistol and rifle centres change colour but never move.
    for (const Ref<Image>& image : Coloured()) {
        if (image) image->color = color;
    }
}

std::vector<std::pair<Ref<Image>, Vector2>> PistolCrosshair::Arms() const {
    return {{crossRightImage, {1, 0}}, {crossLeftImage, {-1, 0}}};
}

std::vector<std::pair<Ref<Image>, Vector2>> RifleCrosshair::Arms() const {
    // These arms travel along diagonals, so at inaccuracy 0.5 the up image aims at {-10, 10} from
    // its rest, about 14.1 units away.
    return {{crossUpImage, {-1, 1}}, {crossDownImage, {1, -1}}, {crossRightImage, {1, 1}}, {crossLeftImage, {-1, -1}}};
}

std::vector<std::pair<Ref<Image>, Vector2>> ShotGunCrosshair::Arms() const {
    return {{crossRightImage, {1, 0}}, {crossLeftImage, {-1, 0}}};
}

std::vector<std::pair<Ref<Image>, Vector2>> RPGCrosshair::Arms() const {
    return {{crossUpImage, {0, 1}}, {crossDownImage, {0, -1}}, {crossRightImage, {1, 0}}, {crossLeftImage, {-1, 0}}};
}

// The marker has no images to recolour, so the base call just records the colour. It then stays
// hidden until OnRoleAddState reports a sprint.
void SprintCrossHair::InitCross() {
    Crosshair::InitCross();
    Owner().SetActive(false);
}

void CrosshairMgr::InitCross() {
    for (const Ref<Crosshair>& crosshair : allCrosshair) {
        if (crosshair) crosshair->InitCross();
    }
}

void CrosshairMgr::OnSwitchWeaponStart(WeaponType type) {
    for (const Ref<Crosshair>& crosshair : allCrosshair) {
        // The role state test matters because the sprint marker inherits the default weaponType,
        // Rifle, and would otherwise appear together with the rifle crosshair.
        SetActive(crosshair, crosshair && !IsRoleState(crosshair) && crosshair->weaponType() == type);
    }
}

void CrosshairMgr::CrosshairFade(bool isFade) {
    if (!canvasGroup) return;
    // A fade still running would pull the same alpha the other way, so it is killed first; the new
    // one starts from whatever alpha was reached.
    if (fade_) fade_->Kill();
    fade_ = Tweens::Fade(canvasGroup, isFade ? 0.f : 1.f, kFadeTime);
}

void CrosshairMgr::OnRoleAddState(RoleState state, const Args&) {
    if (state != RoleState::Sprint) return;
    for (const Ref<Crosshair>& crosshair : allCrosshair) {
        // Weapon crosshairs yield a null marker here and are hidden by the same pass that shows
        // the sprint marker.
        const auto* marker = dynamic_cast<const IRoleStateCrosshair*>(crosshair.Get());
        SetActive(crosshair, marker && marker->roleState() == RoleState::Sprint);
    }
}

void CrosshairMgr::OnRoleRemoveState(RoleState state, const Args&) {
    // Without a weapon there is no kind to return to, so the crosshairs are left as they are.
    if (state != RoleState::Sprint || !BattleMediation::currentWeapon) return;
    const WeaponType type = BattleMediation::currentWeapon->basicData->weaponType;
    for (const Ref<Crosshair>& crosshair : allCrosshair) {
        SetActive(crosshair, crosshair && !IsRoleState(crosshair) && crosshair->weaponType() == type);
    }
}

void CrosshairMgr::OnMainCameraAddState(MainCameraState state, const Args& args) {
    if (state != MainCameraState::AimingDamagable || args.empty()) return;
    // The assist waits for a joystick at rest, so that it does not work against the player's own
    // turning of the view.
    if (!SettingSystem::Instance().settingData.isAuxiliaryTargeting || joyStickStare != JoystickState::Stop) return;
    const Ref<FireArea> area = args[0].As<Ref<FireArea>>();
    if (!area || !area->monsterComponent || !BattleMediation::role || !BattleMediation::role->ViewCtrl) return;

    const MonsterComponent& monster = *area->monsterComponent;
    // The exact point aimed at is optional; the position of the area itself stands in for it.
    const Vector3 aimed = args.size() > 1 ? args[1].As<Vector3>() : area->Owner().Position();
    // A missing node counts as infinitely far, so the other one wins. A tie goes to the head, and
    // when both are missing the tie picks a null head, which the last test drops.
    const auto distance = [&](const Ref<SceneObject>& node) {
        return node ? glm::distance(node->Position(), aimed) : std::numeric_limits<float>::infinity();
    };
    const Ref<SceneObject> target =
        distance(monster.headTrans) <= distance(monster.chestPont) ? monster.headTrans : monster.chestPont;
    if (target) BattleMediation::role->ViewCtrl->SetAimAssistData(target);
}

void CrosshairMgr::OnJoystickAddState(JoystickState state, const Args&) {
    joyStickStare = state;
}

// While disabled the manager receives no state changes, and joyStickStare keeps the last value it
// was given.
void CrosshairMgr::OnEnabled() {
    BattleListenerMgr::Instance().RegisteListener(this);
}

void CrosshairMgr::OnDisabled() {
    BattleListenerMgr::Instance().UnRegisteListener(this);
}

// The layout positions are recorded before any flash moves the marks; Rest brings them back here,
// so repeated hits do not drift.
void HitEffect::OnCreated() {
    const auto marks = Marks();
    for (size_t n = 0; n < marks.size(); ++n) {
        if (marks[n]) defPos_[n] = PositionOf(marks[n]);
    }
}

void HitEffect::Rest(Color color) {
    const auto marks = Marks();
    for (size_t n = 0; n < marks.size(); ++n) {
        if (!marks[n]) continue;
        Place(marks[n], defPos_[n]);
        marks[n]->color = color;
    }
}

void HitEffect::Show(Ref<DamagePart> zone) {
    Owner().SetActive(true);
    // Hits on something other than a damage part arrive with a null zone and flash white.
    Rest(zone && zone->isWeak ? weakColor : kWhite);
    // The timer of an earlier hit would otherwise run out in the middle of this flash and hide it.
    if (timeTask) timeTask->Stop();
    timeTask = TimeTask::Allocate(hitDuration, 1);
    timeTask->SetIgnoreTimeScale(true)
        .AddEndListener(Bind(this,
                             [this] {
                                 Rest(kWhite);
                                 Owner().SetActive(false);
                             }))
        .Start();
    if (fadeGroup) {
        // The running fade must end before alpha is set back to 1. With the defaults the group
        // fades out in 0.1 s, while the object stays active for 0.5 s.
        Tween::KillAllOf(*fadeGroup);
        fadeGroup->alpha = 1;
        Tweens::Fade(fadeGroup, 0, timer);
    }
}

// Each mark closes in on the centre by `distance` on both axes.
void HitEffect::OnFixedStep() {
    // The directions follow the order of Marks: right up, left up, left down, right down. Changing
    // one order means changing the other.
    static constexpr std::array<Vector2, 4> kInward{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
    // Show uses the same timer as its fade time in seconds, so a value above 1 is cut to a full
    // share here.
    const float share = std::clamp(timer, 0.f, 1.f);
    const auto marks = Marks();
    for (size_t n = 0; n < marks.size(); ++n) {
        if (!marks[n]) continue;
        const Vector2 at = PositionOf(marks[n]);
        Place(marks[n], at + (at + kInward[n] * distance - at) * share);
    }
}

void KillEffect::Show() {
    Owner().SetActive(true);
    // Both old tweens are killed before the colours are set, since a live one would go on lowering
    // the restored alpha. The object stays active afterwards with its lines faded out.
    if (tweener1) tweener1->Kill();
    if (tweener2) tweener2->Kill();
    if (line1) {
        line1->color = startColor;
        tweener1 = Tweens::Fade(line1, 0, duration);
    }
    if (line2) {
        line2->color = startColor;
        tweener2 = Tweens::Fade(line2, 0, duration);
    }
}

// Listening lasts from creation to destruction, not just while enabled as in Crosshair, so a hit
// still arrives when this component is switched off.
void CrosshairEffect::OnCreated() {
    EventCenter::AddListener(EventType::Battle, EventID::HitSomthing, Bind(this, &CrosshairEffect::OnHitSomthing));
}

void CrosshairEffect::OnDestroyed() {
    EventCenter::RemoveListener(EventType::Battle, EventID::HitSomthing, Bind(this, &CrosshairEffect::OnHitSomthing));
}

void CrosshairEffect::OnHitSomthing(Ref<IDamagable> target, Ref<Object> shooter) {
    // The event also carries hits by other shooters; those that are not a Weapon4Battle leave no
    // mark.
    if (!shooter || !dynamic_cast<const Weapon4Battle*>(shooter.Get())) return;
    const Ref<DamagePart> zone = target.As<DamagePart>();
    if (hitEffect) hitEffect->Show(zone);
    // The monster must already hold the Death state when the event is sent, or the hit shows as an
    // ordinary one.
    if (zone && zone->monster && zone->monster->State && zone->monster->State->ContainsState(MonsterState::Death) &&
        killEffect) {
        killEffect->Show();
    }
}

}  // namespace Game::UI
