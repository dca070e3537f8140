/*
 * Drives the weapon that the role holds in battle: listener calls for the role, the weapon, the
 * joystick and the player's input set flags and start tweens, and the two update hooks turn those
 * flags into spread, heat glow, breathing and lag. Several motions write the same local position,
 * so the pose methods switch some of them off until their tween arrives. A pose change goes
 * through KillTweener first, which leaves one motion in charge of the weapon. canFire reads the
 * outcome of all this. The base view has empty motions, and the sniper's view only adds the hiding
 * of its model.
 */
#include "game/role/weapons/weapon_view.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/tweens.h"
#include "engine/core/clock.h"
#include "engine/core/reflection.h"
#include "engine/render/renderer.h"
#include "framework/core/events/event_center.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/scene/transform_ex.h"
#include "framework/core/tasks/coroutine_mgr.h"
#include "framework/resources/effects/scene_effect.h"
#include "game/battle/battle_listener_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/cameras/camera_shake.h"
#include "game/data/event_id.h"
#include "game/modes/battle_mode_system.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_hand.h"
#include "game/role/weapons/weapon4battle.h"

namespace Game {
namespace {

/// A breath's amplitude counts these, added in every physics step.
constexpr float kBreathUnit = 1e-5f;
constexpr float kLagPerPixel = 0.01f;
constexpr float kReloadSeconds = 4;

// Stays within -1 and 1. A full swing takes 2π times the period: about 6.3 s for a period of 1,
// and 0.63 s for 0.1. The period divides the time, so it must not be zero.
float Wave(float period) {
    return static_cast<float>(std::sin(Clock::RealTime() / period));
}

bool IsPlaying(const Ptr<Tween>& tween) {
    return tween && tween->IsPlaying();
}

// Reads through BattleMediation::role without a check, so a role must be present.
bool RoleIs(RoleState state) {
    return BattleMediation::role->ContainsState(state);
}

bool IsPvp() {
    return BattleModeSystem::Instance().IsDuel();
}

// Poses ignore the time scale, so a tween started here ends together with a WaitForRealSeconds of
// the same length, even in slow motion.
Tween& MoveTo(Ref<SceneObject> object, Vector3 position, float seconds) {
    return Tweens::LocalMove(object, position, seconds)->SetIgnoreTimeScale();
}

Tween& TurnTo(Ref<SceneObject> object, Vector3 angles, float seconds) {
    return Tweens::LocalRotate(object, angles, seconds)->SetIgnoreTimeScale();
}

}  // namespace

/// Its model is out of the way while the player looks through the scope.
class SniperView4Battle final : public WeaponView4Battle {
    // Called when the move to the sight has arrived, so the model can be seen on its way up. The
    // way back shows it before the move starts.
    void OnSightAimingComplete() override { ShowModel(false); }
    void OnCacleSightAimingStart() override { ShowModel(true); }

    // Switches renderers and not objects, so IsActive stays true and the view goes on handling
    // events while it can't be seen. The renderer named muzzle_flash keeps its own setting.
    // Inactive children are included, or one activated later would show up in the wrong state.
    void ShowModel(bool isShown) {
        for (const Ref<Renderer>& renderer : Owner().GetComponentsInChildren<Renderer>(Search::IncludeInactive)) {
            if (renderer->Owner().Name() != "muzzle_flash") renderer->SetEnabled(isShown);
        }
    }
};

// Fields are listed by name, so one that is renamed or removed in the header has to change here
// too.
TORVEX_TYPE(WeaponView4Battle, AnimatorComponent, weaponTrans, roleHandTrans, leftHandTrans, firePosition, shakeHolder,
            zTrans, weaponRenderer, ballisticType, bulletName, emptySound, baseInaccuracy, shootingInaccuracy,
            inaccuracyIncreaseOverTime, inaccuracyDecreaseOverTime, aimingOffset, smooth, amplitudeX, amplitudeY,
            period, amplitudeXMove, amplitudeYMove, periodMove, sprintAmplitudeX, sprintAmplitudeY, sprintPeriod,
            zRange, yRange, zDuration, sprintPos, sprintRotate, sprintDuration, putDownAngle, putDownDuration,
            takeOutDuration, sightPosition, duration, fov, fovZoomDuration, upAngle, backDis, fireSpeed, fireSpeedCurve,
            backSpeed, backSpeedCurve, isShakeOnFire, shakeDurationOnFire, strengthOnFire, vibratoOnFire,
            randomnessOnFire, fadeOutOnFire, back2ZeroDuration, kickUp, kickUpMaxAngle, kickSideways, kickSmooth,
            showAnim, idleAnim, fireType, fireTypeAnimOpen, fireTypeAnimClose, fireTypeAnimOnce);
TORVEX_TYPE(SniperView4Battle, WeaponView4Battle);
TORVEX_TYPE(WeaponView4UI, AnimatorComponent);

// The three base motions change nothing and end after one frame; WeaponView4UI takes them as they
// are. The co_await is also what makes each body a coroutine.
Routine WeaponView::OnTakeOut() {
    co_await NextFrame();
}

Routine WeaponView::OnPutDown() {
    co_await NextFrame();
}

Routine WeaponView::OnReload() {
    co_await NextFrame();
}

// Events are heard only while the view is enabled. Role states that began earlier are missed,
// which is why OnTakeOut asks the role for them.
void WeaponView4Battle::OnEnabled() {
    BattleListenerMgr::Instance().RegisteListener(this);
}

void WeaponView4Battle::OnDisabled() {
    BattleListenerMgr::Instance().UnRegisteListener(this);
    // Hidden, it would not hear these end.
    isShooting_ = false;
    isTakeWeaponIdle_ = false;
}

void WeaponView4Battle::InitShake(const CameraShake& settings) {
    weaponShake = GameObjectEx::AddOrGetComponent<CameraShake>(shakeHolder);
    weaponShake->Init(settings);
}

bool WeaponView4Battle::IsActive() const {
    return Owner().IsActive();
}

bool WeaponView4Battle::canFire() const {
    // The tilt and recoil tweens are not asked, so strafing or the kick of the last shot does not
    // hold back the next one.
    const bool isWeaponTranslate = IsPlaying(positionTween_) || IsPlaying(rotationTween_) || IsPlaying(switchTween_);
    return IsActive() && isAiming && !isReloading_ && !isWeaponTranslate;
}

// Spread and breathing

bool WeaponView4Battle::IsAtRest() const {
    // The order matters: weapon4Battle is tested before isPutDown is read through it. Both update
    // hooks ask this first, so the code behind them uses the weapon and the role without further
    // checks.
    return isPause_ || !weapon4Battle || weapon4Battle->isPutDown || !BattleMediation::role;
}

void WeaponView4Battle::OnFrame() {
    if (IsAtRest()) return;
    UpdateSpread();
    if (weaponRenderer) UpdateGlow();
}

// Moves two spreads by one step a frame: the shown one between this view's own bounds, the real
// one towards the weapon's figures. With the defaults the shown one climbs from 0.005 to 5 in 25
// frames of 0.2 and falls back in 10 frames of 0.5; min and max cut the last step. The steps count
// frames, not seconds.
void WeaponView4Battle::UpdateSpread() const {
    const RoleChangableProperty& figures = weapon4Battle->weaponProperty();
    float& shown = BattleMediation::currentInaccuracy;
    float& real = BattleMediation::currentRealInaccuracy;
    if (isShooting_) {
        shown = std::min(shown + inaccuracyIncreaseOverTime, shootingInaccuracy);
        real = std::min(real + inaccuracyIncreaseOverTime, figures.w_fireAccuracy);
    } else {
        shown = std::max(shown - inaccuracyDecreaseOverTime, baseInaccuracy);
        real = std::max(real - inaccuracyIncreaseOverTime, figures.w_accuracy);
    }
}

void WeaponView4Battle::UpdateGlow() {
    // The heat moves by the frame's time towards 0 or 1, so cold to full takes one second, and 0.4
    // s of firing from cold leaves it at 0.4.
    const float heat = MoveTowards(rendererTime_, isShooting_ ? 1.0f : 0.0f, Clock::DeltaTime());
    // The exchange stores the new heat and hands back the old one, so the material is written only
    // when the value has changed.
    if (std::exchange(rendererTime_, heat) != heat) weaponRenderer->OwnMaterial().SetFloat("_In", heat);
}

void WeaponView4Battle::OnFixedStep() {
    if (IsAtRest() || isShooting_ || isExcuting_ || isInteracting_) return;
    Breathe();
    // In the lowered and sprint poses the lag would drag the weapon back towards defaultPosition_.
    if (canAimingOffset_ && !isTakeWeaponIdle_ && !canSprintBreath_) LagBehindTurn();
}

// Adds to the present position in each physics step instead of setting one, so the sway builds up
// over time. An amplitude of 1 at the peak of its wave moves the weapon by 0.00001 in a step.
// Breaths that are on together are summed.
void WeaponView4Battle::Breathe() {
    Vector3 shift(0);
    if (canIdleBreath_ && !isRoleMove_) {
        shift += Vector3(amplitudeX, amplitudeY, 0) * Wave(period);
        // canFire needs isAiming, so standing still with the idle breath on is enough to count as
        // raised.
        isAiming = true;
    }
    if (canMoveBreath_) shift += Vector3(amplitudeXMove, amplitudeYMove, 0) * Wave(periodMove);
    if (canSprintBreath_) {
        // The vertical wave has half the period, so the weapon bobs twice for each swing to the
        // side and back.
        shift += Vector3(sprintAmplitudeX * Wave(sprintPeriod), -sprintAmplitudeY * Wave(sprintPeriod / 2), 0);
    }
    Owner().SetLocalPosition(Owner().LocalPosition() + shift * kBreathUnit);
}

void WeaponView4Battle::LagBehindTurn() {
    // One pixel of drag asks for 0.01, so with the default aimingOffset of 0.01 a drag of 3 pixels
    // gives 0.03 and is cut to 0.01. aimingOffset must not be negative, as std::clamp needs a low
    // bound that does not exceed the high one.
    const float lag = std::clamp(touchVer_.x * kLagPerPixel, -aimingOffset, aimingOffset);
    const Vector3 goal = defaultPosition_ + kRight * lag;
    // Covers a share of the remaining way: a tenth with a 0.02 s step and a smooth of 5. The whole
    // position is blended, so the drift added by Breathe is drawn back as well.
    Owner().SetLocalPosition(Lerp(Owner().LocalPosition(), goal, Clock::FixedDeltaTime() * smooth));
    // Without a new drag the next step aims for defaultPosition_ itself, and the weapon swings
    // back.
    touchVer_ = {};
}

void WeaponView4Battle::SetBreaths(bool idle, bool move, bool sprint) {
    canIdleBreath_ = idle;
    canMoveBreath_ = move;
    canSprintBreath_ = sprint;
}

void WeaponView4Battle::SetRelaxed(bool isRelaxed) {
    canAimingOffset_ = isRelaxed;
    canIdleBreath_ = isRelaxed;
}

// Firing

void WeaponView4Battle::DoFireAnim() {
    // A shot that comes before the last recoil has settled starts again from the rest position, so
    // kicks do not add up. The recoil moves the hands' object and not the weapon's own. roleHand
    // must be set here, though ResetFireAnim can do without it.
    ResetFireAnim();
    const Ref<SceneObject> hands = roleHand->Owner();
    // Replaces both handles with those of the return tweens, so ResetFireAnim can stop the recoil
    // in either half. It hangs on the turn alone, as both outward tweens last fireSpeed.
    const auto settle = Bind(this, [this, hands] {
        recoilMove_ = MoveTo(hands, {}, backSpeed).SetEase(backSpeedCurve);
        recoilTurn_ = TurnTo(hands, {}, backSpeed).SetEase(backSpeedCurve);
    });
    recoilMove_ = MoveTo(hands, {0, 0, -backDis}, fireSpeed).SetEase(fireSpeedCurve);
    recoilTurn_ = TurnTo(hands, {-upAngle, 0, 0}, fireSpeed).SetEase(fireSpeedCurve).OnComplete(settle);
}

void WeaponView4Battle::ResetFireAnim() {
    Tweens::Kill(recoilMove_);
    Tweens::Kill(recoilTurn_);
    if (roleHand) TransformEx::SetPosZero(roleHand->Owner());
}

void WeaponView4Battle::ShowMuzzleFlash(bool value) {
    if (!value) {
        if (muzzleFlash_) muzzleFlash_->Owner().SetActive(false);
        return;
    }
    // The effect is made at the first flash and kept. Hiding only deactivates it, so later flashes
    // play the same one again.
    if (!muzzleFlash_)
        muzzleFlash_ = SceneEffect::Allocate(weapon4Battle->GetFireEffect(), SceneEffect::kUntilRecycled);
    if (!muzzleFlash_) return;
    muzzleFlash_->Owner().SetActive(true);
    muzzleFlash_->Play(firePosition, Vector3(0), Vector3(0), Vector3(1));
}

void WeaponView4Battle::OnWeaponAddState(WeaponState state, Weapon4Battle&, const Args&) {
    if (!IsActive()) return;
    // Shooting and Shoot are separate states. Shooting drives the hold animation and the idle
    // breath. Shoot drives the flash, the single-shot animation and isShooting_, on which the
    // spread, the glow and the stillness in OnFixedStep depend.
    if (state == WeaponState::Shooting) {
        OnStartShooting();
        canIdleBreath_ = false;
    } else if (state == WeaponState::Shoot) {
        OnStartShoot();
        isShooting_ = true;
    } else if (state == WeaponState::Reload) {
        CoroutineMgr::CreatCoroutine(OnReload());
    }
}

void WeaponView4Battle::OnWeaponRemoveState(WeaponState state, Weapon4Battle&, const Args&) {
    if (!IsActive()) return;
    if (state == WeaponState::Shooting) {
        OnStopShooting();
        canIdleBreath_ = true;
    } else if (state == WeaponState::Shoot) {
        OnStopShoot();
        isShooting_ = false;
    }
}

void WeaponView4Battle::OnStartShoot() {
    ShowMuzzleFlash(true);
    if (fireType == WeaponFireType::Once) Play(fireTypeAnimOnce);
}

void WeaponView4Battle::OnStartShooting() {
    if (fireType == WeaponFireType::Hold) Play(fireTypeAnimOpen);
}

void WeaponView4Battle::OnStopShooting() {
    if (fireType == WeaponFireType::Hold) Play(fireTypeAnimClose);
}

// Poses

Routine WeaponView4Battle::OnTakeOut() {
    // The end of Execute leaves the object inactive, so it is switched on before anything is
    // moved.
    Owner().SetActive(true);
    weaponTrans->SetActive(true);
    SetRelaxed(false);
    if (RoleIs(RoleState::Sprint)) {
        EnterSprintPose();
    } else {
        KillTweener();
        SetBreaths(false, RoleIs(RoleState::Run), false);
        isRoleMove_ = false;
        Owner().SetLocalPosition({});
        Owner().SetLocalEulerAngles({putDownAngle, 0, 0});
        switchTween_ = TurnTo(Owner(), {}, takeOutDuration);
        // With the default putDownAngle of 0 there is nothing to turn, yet the wait still lasts
        // 0.35 s.
        co_await WaitForRealSeconds(takeOutDuration);
        SetRelaxed(true);
        // The role may have begun to sprint during the wait, and a weapon in the sprint pose does
        // not count as raised.
        if (!RoleIs(RoleState::Sprint)) isAiming = true;
    }
    roleHand->Play(idleAnim);
}

Routine WeaponView4Battle::OnPutDown() {
    SetRelaxed(false);
    KillTweener();
    switchTween_ = TurnTo(Owner(), {putDownAngle, 0, 0}, putDownDuration);
    co_await WaitForRealSeconds(putDownDuration);
}

Routine WeaponView4Battle::OnReload() {
    SetRelaxed(false);
    // Keeps canFire false for the whole wait, whatever the poses do meanwhile.
    isReloading_ = true;
    co_await WaitForRealSeconds(kReloadSeconds);
    SetRelaxed(true);
    isReloading_ = false;
}

void WeaponView4Battle::KillTweener() {
    // The list holds addresses, so Kill gets the fields themselves and not copies of them.
    for (Ptr<Tween>* tween : {&positionTween_, &rotationTween_, &tiltTween_, &switchTween_}) {
        Tweens::Kill(*tween);
    }
    ResetFireAnim();
}

void WeaponView4Battle::MoveToPose(Vector3 position, Vector3 angles, Action onArrived) {
    KillTweener();
    // The callback hangs on the position tween only, so it runs once for the pair; the turn lasts
    // just as long.
    positionTween_ = MoveTo(Owner(), position, sprintDuration).OnComplete(onArrived);
    rotationTween_ = TurnTo(Owner(), angles, sprintDuration);
}

// isAiming drops only on arrival; until then it is the playing position tween that makes canFire
// false. The sprint breath waits too, as it adds to the very position that the tween is writing.
void WeaponView4Battle::EnterSprintPose() {
    canSprintBreath_ = false;
    SetRelaxed(false);
    if (zTrans) TransformEx::SetPosZero(zTrans);
    MoveToPose(sprintPos, sprintRotate, Bind(this, [this] {
                   isAiming = false;
                   canSprintBreath_ = true;
               }));
}

// Also brings the weapon up from Lower, which uses the same pose as the sprint.
void WeaponView4Battle::LeaveSprintPose() {
    canSprintBreath_ = false;
    MoveToPose({}, {}, Bind(this, [this] {
                   isAiming = true;
                   SetRelaxed(true);
               }));
}

void WeaponView4Battle::Lower() {
    canAimingOffset_ = false;
    MoveToPose(sprintPos, sprintRotate, Bind(this, [this] {
                   isAiming = false;
                   canSprintBreath_ = false;
               }));
}

void WeaponView4Battle::OnPlayerOperate(PlayerOperate operate, const Args&) {
    if (operate == PlayerOperate::Aiming) OnClickAiming();
}

void WeaponView4Battle::OnClickAiming() {
    KillTweener();
    canAimingOffset_ = false;
    if (isAiming) {
        // The event and the hook come before the move, so a hidden model is back in view while it
        // travels.
        EventCenter::SendEvent(EventType::Battle, EventID::CancelSightAiming);
        OnCacleSightAimingStart();
        isAiming = false;
        positionTween_ = MoveTo(Owner(), {}, duration).OnComplete(Bind(this, [this] {
            canAimingOffset_ = true;
            defaultPosition_ = {};
        }));
        return;
    }

    // From here isAiming stays false until the sight is reached, so canFire holds shots back on
    // the way.
    canIdleBreath_ = false;
    positionTween_ = MoveTo(Owner(), sightPosition, duration).OnComplete(Bind(this, [this] {
        isAiming = true;
        canAimingOffset_ = true;
        // The lag has to centre on the sight now; a defaultPosition_ left at zero would pull the
        // weapon out of it.
        defaultPosition_ = Owner().LocalPosition();
        OnSightAimingComplete();
        EventCenter::SendEvent(EventType::Battle, EventID::SightAimingDone);
    }));
}

void WeaponView4Battle::OnRoleIdle() {
    canIdleBreath_ = true;
    isRoleMove_ = false;
    ShowMuzzleFlash(false);
}

void WeaponView4Battle::OnRoleRun() {
    isRoleMove_ = true;
    canMoveBreath_ = true;
    canIdleBreath_ = false;
}

void WeaponView4Battle::OnJoystickAddState(JoystickState state, const Args&) {
    if (isExcuting_ || !zTrans || state == JoystickState::Run || state == JoystickState::Sprint) return;

    // States other than Left and Right end with no tilt and so level the weapon, while Run and
    // Sprint have returned above and leave it tilted. With the defaults, Left turns it to (0, -1,
    // 0).
    Vector3 tilt(0);
    if (state == JoystickState::Left) tilt = {0, -yRange, zRange};
    if (state == JoystickState::Right) tilt = {0, yRange, -zRange};
    Tweens::Kill(tiltTween_);
    tiltTween_ = TurnTo(zTrans, tilt, zDuration);
}

void WeaponView4Battle::OnRoleAddState(RoleState state, const Args&) {
    switch (state) {
        case RoleState::Idle:
            OnRoleIdle();
            break;
        case RoleState::Run:
            OnRoleRun();
            break;
        case RoleState::Sprint:
            isRoleMove_ = true;
            EnterSprintPose();
            break;
        case RoleState::Execute:
            // isPause_ stops both update hooks, and isExcuting_ also makes the joystick's tilt be
            // ignored, so none of these moves the weapon during the execution.
            isExcuting_ = true;
            isPause_ = true;
            ShowMuzzleFlash(false);
            KillTweener();
            TransformEx::SetPosZero(Owner());
            break;
        case RoleState::TakeWeaponIdle:
            Lower();
            isTakeWeaponIdle_ = true;
            break;
        case RoleState::SelectingWeapon:
            if (!IsPvp()) SetBreaths(false, false, false);
            break;
        case RoleState::ShowWeapon:
            canAimingOffset_ = false;
            SetBreaths(false, false, false);
            break;
        case RoleState::Interacting:
            isInteracting_ = true;
            break;
        default:
            break;
    }
}

void WeaponView4Battle::OnRoleRemoveState(RoleState state, const Args&) {
    switch (state) {
        case RoleState::Idle:
            OnRemoveIdle();
            break;
        case RoleState::Run:
            canMoveBreath_ = false;
            break;
        case RoleState::Sprint:
            LeaveSprintPose();
            break;
        case RoleState::Execute:
            isExcuting_ = false;
            isPause_ = false;
            Owner().SetActive(false);
            break;
        case RoleState::TakeWeaponIdle:
            LeaveSprintPose();
            isTakeWeaponIdle_ = false;
            break;
        case RoleState::SelectingWeapon:
            // The role may have changed its state during the selection, so the breaths are worked
            // out afresh from the states it is in now.
            if (!IsPvp()) SetBreaths(RoleIs(RoleState::Idle), RoleIs(RoleState::Run), RoleIs(RoleState::Sprint));
            break;
        case RoleState::ShowWeapon:
            canAimingOffset_ = true;
            SetBreaths(true, false, false);
            break;
        case RoleState::Interacting:
            isInteracting_ = false;
            break;
        default:
            break;
    }
}

}  // namespace Game
