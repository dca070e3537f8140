// The small components on the first-person view, and on effects, that give the battle its feel.

#include <algorithm>

#include "engine/animation/tweens.h"
#include "engine/base/random.h"
#include "engine/core/clock.h"
#include "engine/core/reflection.h"
#include "engine/render/lighting.h"
#include "framework/core/events/event_center.h"
#include "framework/core/time/time_task.h"
#include "framework/core/time/timer_slot.h"
#include "framework/resources/effects/particle_render_ctrl.h"
#include "framework/resources/loading/object_mgr.h"
#include "framework/ui/guide/guide_mgr.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/battle/battle_flow.h"
#include "game/battle/battle_listener_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/controllers/battle_value_ctrl.h"
#include "game/battle/timelines/wz_time_line.h"
#include "game/data/enums/screen_names.h"
#include "game/data/event_id.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_equipment_ctrl.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/role/weapons/weapon4battle.h"

namespace Game {
namespace {

// Null without a role or its view controller. The particle controllers below pass it on as their
// target, and ForwardPlayer uses it as a test that there is a role to face.
Ref<SceneObject> RoleBody() {
    const Ref<BattleRole> role = BattleMediation::role;
    return role && role->ViewCtrl ? role->ViewCtrl->viewTrans() : nullptr;
}

}  // namespace

/// Tips the view over when the role dies, and leads on to the revive offer or to defeat.
class DieDownEffect final : public Component, public IRoleAddStateListener, public IRoleRemoveStateListener {
public:
    // Invulnerability stops a fall that is still running; death chooses one of the three endings
    // in OnDeath.
    void OnRoleAddState(RoleState state, const Args&) override {
        if (state == RoleState::God) Tweens::Kill(tweener_);
        if (state == RoleState::Death) OnDeath();
    }

    // The tween goes first, since a fall still running would write over the reset. Setting the
    // angles to zero also raises a view that had already finished falling.
    void OnRoleRemoveState(RoleState state, const Args&) override {
        if (state != RoleState::Death) return;
        Tweens::Kill(tweener_);
        Owner().SetLocalEulerAngles(Vector3(0));
    }

    Vector3 angle;
    float duration = 0.2f;
    Curve animationCurve = Ease::OutQuad;

private:
    /// Until this guide is done, the role cannot lose.
    static constexpr int kFirstBattleGuide = 1801;
    static constexpr float kFadeInTime = 1;
    static constexpr float kDefeatFadeTime = 2;
    static constexpr float kOfferDimming = 0.9f;

    void OnCreated() override { BattleListenerMgr::Instance().RegisteListener(this); }

    // The order of the tests matters: before the guide is done the role is revived without an
    // offer, whatever the count says. After that, a rebronCount of 0 ends the battle in defeat,
    // and 1 or more tips the view over and leads to the offer.
    void OnDeath() {
        if (!GuideMgr::IsGuideDone(kFirstBattleGuide)) {
            UIMgr::OpenUIBlackMask(kFadeInTime, 1, Bind(this, [] { BattleFlow::Instance().RoleRevive(); }));
        } else if (BattleValueCtrl::Instance().data->rebronCount < 1) {
            UIMgr::CloseUIBlackMask(UIBlackMaskCloseMode::Always, kDefeatFadeTime, 0, false,
                                    Bind(this, [] { BattleFlow::Instance().GameEnd(BattleResult::Defeat); }));
        } else {
            FallOver();
        }
    }

    // The steps hang on one another's completion: the weapon is put down, the view turns to
    // `angle`, the screen dims to 0.9 and then the offer opens. With the default duration that is
    // 0.2 seconds of falling and 1 of dimming.
    void FallOver() {
        BattleMediation::role->EquipmentCtrl->PutDown();
        tweener_ = Tweens::LocalRotate(Owner(), angle, duration)->SetEase(animationCurve).OnComplete(Bind(this, [this] {
            UIMgr::OpenUIBlackMask(kFadeInTime, kOfferDimming, Bind(this, &DieDownEffect::OfferRevive));
        }));
    }

    void OfferRevive() {
        EventCenter::SendEvent(EventType::Battle, EventID::HideSettingButton);
        UIMgr::Pop(PopPanel::Create(PopName::PopRevive).SetBlur(true), PopType::Now);
    }

    Ptr<Tween> tweener_;
};
TORVEX_TYPE(DieDownEffect, Component, angle, duration, animationCurve);

/// Jolts the view when the role lands, and holds it steady during an execution.
class FallDownEffect final : public Component, public IRoleAddStateListener, public IRoleRemoveStateListener {
public:
    void OnRoleAddState(RoleState state, const Args&) override {
        if (state == RoleState::FallLand) OnLand();
        if (state != RoleState::Execute) return;

        // From here OnFrame holds the view at zero. A jolt still waiting or already running has to
        // be stopped as well, or it would turn the view against that hold.
        isExecute_ = true;
        timeTask_.Stop();
        Tweens::Kill(tweener_);
    }

    void OnRoleRemoveState(RoleState state, const Args&) override {
        if (state == RoleState::Execute) isExecute_ = false;
    }

    Vector3 fallLandShake{30, 0, 0};
    float fallLandShakeDuration = 0.15f;
    float fallLandShakeDelay = 0.15f;
    float fallLandShakeBackDuration = 1;

private:
    // Scales the landing delay by the height of the fall, so the delay field is a factor and not a
    // time in seconds.
    static constexpr float kDelayPerHeight = 0.02f;

    void OnCreated() override {
        BattleListenerMgr::Instance().RegisteListener(this);
        EventCenter::AddListener(EventType::Battle, EventID::TimeLinePlayBegan,
                                 Bind(this, &FallDownEffect::OnTimeLineBegan));
    }

    // Set anew on each frame of the execution, so a turn made by other code does not last.
    void OnFrame() override {
        if (isExecute_) Owner().SetLocalEulerAngles(Vector3(0));
    }

    void OnLand() {
        const Vector3 angles = Owner().LocalEulerAngles();
        // The roll is dropped, so the view comes back level even if it was tilted at the moment of
        // landing.
        defaultAngle_ = {angles.x, angles.y, 0};
        // Multiplying on the right applies the shake in the view's own axes: the default of 30
        // tips it about its own x axis, whichever way it faces.
        const Quaternion jolt = Owner().LocalRotation() * FromEuler(fallLandShake);
        // A higher fall waits longer before the jolt: with the default 0.15, a height of 10 gives
        // 0.15 * 10 * 0.02 = 0.03 seconds, and a height of 100 gives 0.3.
        timeTask_.Start(fallLandShakeDelay * BattleMediation::fallDownHeight * kDelayPerHeight,
                        Bind(this, [this, jolt] {
                            tweener_ = Tweens::LocalRotate(Owner(), jolt, fallLandShakeDuration)
                                           ->OnComplete(Bind(this, &FallDownEffect::Recover));
                        }));
    }

    // The way back takes 1 second by default against 0.15 for the jolt, and ends at the angles
    // stored by OnLand. It uses the same tweener_, so an execution can stop either half.
    void Recover() { tweener_ = Tweens::LocalRotate(Owner(), defaultAngle_, fallLandShakeBackDuration); }

    // Straightens the view once, for a WzTimeLine that is not marked isPlotNpc. For a timeline of
    // another type the cast gives null and the view stays as it is.
    void OnTimeLineBegan(Ref<TimeLineObject> timeLine) {
        const Ref<WzTimeLine> cutScene = timeLine.As<WzTimeLine>();
        if (cutScene && !cutScene->isPlotNpc) Owner().SetLocalEulerAngles(Vector3(0));
    }

    Vector3 defaultAngle_;
    bool isExecute_ = false;
    TimerSlot timeTask_;
    Ptr<Tween> tweener_;
};
TORVEX_TYPE(FallDownEffect, Component, fallLandShake, fallLandShakeDuration, fallLandShakeDelay,
            fallLandShakeBackDuration);

/// Lets the aim climb and wobble while the weapon fires.
class KickBackEffect final : public Component, public IWeaponAddStateListener, public IWeaponRemoveStateListener {
public:
    void OnWeaponAddState(WeaponState state, Weapon4Battle& sender, const Args&) override {
        if (state != WeaponState::Shooting) return;
        isShooting_ = true;
        // Up is negative, so the limit lies below the present pitch in value: starting at 5 with a
        // maximum climb of 10, it is -5. It is set when shooting begins and so belongs to that
        // burst, not to the horizon.
        maxAngle_ = Pitch() - sender.weaponView->kickUpMaxAngle;
    }

    void OnWeaponRemoveState(WeaponState state, Weapon4Battle&, const Args&) override {
        if (state == WeaponState::Shooting) isShooting_ = false;
    }

private:
    void OnCreated() override { BattleListenerMgr::Instance().RegisteListener(this); }

    /// Negative above the horizon.
    float Pitch() const { return DeltaAngle(0, Owner().LocalEulerAngles().x); }

    void OnFrame() override {
        const Vector3 angles = Owner().LocalEulerAngles();
        if (!isShooting_) {
            // Only the roll is taken out when the firing stops. The height gained stays, and the
            // aim does not sink back by itself.
            if (angles.z != 0) Owner().SetLocalEulerAngles({angles.x, angles.y, 0});
            return;
        }
        // Checked before the step, so the last one may carry the aim a little past the limit. Once
        // there, the sideways wobble stops along with the climb.
        if (Pitch() <= maxAngle_ || !BattleMediation::currentWeapon) return;

        const WeaponView4Battle& view = *BattleMediation::currentWeapon->weaponView;
        const float wobble = Random::Shared().Range(-view.kickSideways, view.kickSideways);
        // The roll is made signed so that it takes the short way to 0: 359 becomes -1, where a
        // plain blend would turn the view through almost a full circle.
        const Vector3 from{angles.x, angles.y, DeltaAngle(0, angles.z)};
        const Vector3 to{angles.x - view.kickUp, angles.y - wobble, 0};
        // The share of the way covered grows with the frame time: kickSmooth 10 and a frame of
        // 0.02 seconds give 0.2, so a kickUp of 2 lifts the aim by 0.4 in that frame. The clamp
        // keeps a long frame from overshooting the target.
        Owner().SetLocalEulerAngles(Lerp(from, to, std::clamp(Clock::DeltaTime() * view.kickSmooth, 0.0f, 1.0f)));
    }

    float maxAngle_ = 0;
    bool isShooting_ = false;
};
TORVEX_TYPE(KickBackEffect, Component);

/// Holds the settings of a shake of the view on a hit. The view does not shake on hits: the HUD shows them.
class HurtEffect final : public Component {
public:
    float xShakeValue = 0;
    float yShakeValue = 0;
    float zShakeValue = 0;
    float shakeDuration = 0.3f;
    float backDuration = 0.3f;
    Ref<SceneObject> target;
    bool isHurting = false;
};
TORVEX_TYPE(HurtEffect, Component, xShakeValue, yShakeValue, zShakeValue, shakeDuration, backDuration, target);

/// Makes the light beside it pulse for ever.
class LightEffect final : public Component {
public:
    float min = 0;
    float duration = 1;
    Curve ac = Ease::OutQuad;

private:
    // The intensity runs from its starting value to `min` and back, each way taking `duration`, so
    // a full pulse at the default lasts 2 seconds. The object must carry a Sun, as the result of
    // the search is used at once.
    void OnStarted() override {
        Tweens::Field(*Owner().GetComponent<Sun>(), &Sun::intensity, min, duration)
            ->SetEase(ac)
            .SetLoops(Tween::kForever, LoopMode::Yoyo);
    }
};
TORVEX_TYPE(LightEffect, Component, min, duration, ac);

/// Empties its object when the battle is left.
class ClearAllChildTransform final : public Component {
    void OnCreated() override {
        EventCenter::AddListener(EventType::Battle, EventID::BattleFlow,
                                 Bind(this, &ClearAllChildTransform::OnBattleFlow));
    }

    // Reacts to OnExit alone; the other steps of the battle flow leave the children in place. They
    // are handed to ObjectMgr's waiting list and not destroyed inside the loop.
    void OnBattleFlow(const BattleFlowArgs& flow) {
        if (flow.flowType != BattleFlowType::OnExit) return;
        for (const Ref<SceneObject>& child : Owner().Children()) {
            ObjectMgr::Instance().Add2WaitDestroy(child);
        }
    }
};
TORVEX_TYPE(ClearAllChildTransform, Component);

/// Keeps its object facing the role's feet.
class ForwardPlayer final : public Component {
    // RoleBody tests the role and its view controller, both of which the call then uses. Without
    // them the object keeps its last direction.
    void OnFrame() override {
        if (RoleBody()) Owner().LookAt(BattleMediation::role->ViewCtrl->footTrans->Position());
    }
};
TORVEX_TYPE(ForwardPlayer, Component);

// Adds nothing but the target: the role's view body, or null while there is no role. The rest of
// the behaviour is the base's.
class WzParticleRenderCtrl_Material final : public ParticleRenderCtrl_Material {
    Ref<SceneObject> SetTarget() override { return RoleBody(); }
};
TORVEX_TYPE(WzParticleRenderCtrl_Material, ParticleRenderCtrl_Material);

// Chooses the same target as the material controller above, so both kinds of effect refer to one
// body.
class WzParticleRenderCtrl_MaxParticles final : public ParticleRenderCtrl_MaxParticles {
    Ref<SceneObject> SetTarget() override { return RoleBody(); }
};
TORVEX_TYPE(WzParticleRenderCtrl_MaxParticles, ParticleRenderCtrl_MaxParticles);

}  // namespace Game
