// A rocket that turns into a bomb where it lands, a monster that blows itself up, and a channelled beam that heals
// the monster while it charges.

#include <optional>

#include "engine/core/clock.h"
#include "engine/core/reflection.h"
#include "engine/physics/physics.h"
#include "engine/scene/layers.h"
#include "framework/core/geometry/math_util.h"
#include "framework/core/log/game_log.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/scene/flight.h"
#include "framework/resources/effects/scene_effect.h"
#include "game/data/game_const.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/skills/loaned.h"
#include "game/monsters/skills/monster_skill_effect.h"
#include "game/monsters/skills/skill_args.h"
#include "game/monsters/skills/skill_bases.h"
#include "game/monsters/skills/skill_directions.h"
#include "game/role/damage/damage_info.h"
#include "game/role/damage/damage_kinds.h"
#include "game/role/damage/damage_part.h"

namespace Game {
namespace {

constexpr char kRocket[] = "Particle_RocketEffect";
constexpr char kBeam[] = "Particle_JTEM_GuangZhu";
constexpr char kBeamHit[] = "Particle_JTEM_Hit";
constexpr float kRocketFlight = 1;
// The shortest time in seconds between two turns of the rocket.
constexpr float kRocketHeadingPeriod = 0.01f;
constexpr float kBelowTarget = 0.2f;
constexpr float kCurveStep = 0.02f;

}  // namespace

/// A rocket on an arc from the release point that turns into a bomb where it lands, a second after it left.
class RocketBombing final : public Skill {
public:
    // The release point is demanded here, at construction, so a monster without one is reported
    // before its first shot.
    RocketBombing(Ref<FrameMonster> monster, Ptr<FrameMonsterSkillSql> skillSql, int weight)
        : Skill(monster, skillSql, weight) {
        const SkillArgs pieces(*this, "height_process");
        height = pieces.Float(0);
        process = pieces.Float(1);
        RequirePoint(*this, static_cast<bool>(releaseTrans), "release point");
    }

    void Dispose() override {
        Skill::Dispose();
        StopRocket();
    }

    float height = 0;
    float process = 0;

protected:
    void OnRelease() override {
        const Ref<SceneObject> target = TargetTrans();
        if (!releaseTrans || !target) return;
        const Vector3 start = releaseTrans->Position();
        // The end is fixed at the release, slightly below the target's position, and a target that
        // walks away is not followed.
        const Vector3 end = target->Position() - Vector3(0, kBelowTarget, 0);
        // `height` and `process` shape the arc through its middle point, which joins the start and
        // the end as the curve's third control point.
        const Vector3 middle = MathUtil::GetPos4Parabolic(start, end, height, process);
        const Ref<SceneEffect> rocket = SceneEffect::Allocate(kRocket, SceneEffect::kUntilRecycled);
        rocket->Play(SkillTempRoot(), start, Vector3(0), Vector3(0), Vector3(1));
        effect_ = rocket;
        // The time and the place of the last turn are set before the flight starts, because
        // `OnFlying` measures from both.
        st_ = static_cast<float>(Clock::Time());
        lastPos_ = rocket->Owner().Position();
        tw_ = TransformEx::DOBezier(&rocket->Owner(), {start, middle, end}, kCurveStep, kRocketFlight,
                                    Bind(this, &RocketBombing::OnFlying), Bind(this, &RocketBombing::OnLanded));
    }

    void OnBreak() override {
        Skill::OnBreak();
        StopRocket();
    }

private:
    // The rocket is turned along the way it covered since the last turn. At 60 frames a second
    // each frame is long enough, while at 200 frames of 0.005 seconds are gathered first, so the
    // direction does not come from a tiny step.
    void OnFlying() {
        const Ref<SceneEffect> rocket = effect_.Get();
        if (!rocket || Clock::Time() - st_ < kRocketHeadingPeriod) return;
        SceneObject& object = rocket->Owner();
        FaceAlong(object, object.Position() - lastPos_);
        st_ = static_cast<float>(Clock::Time());
        lastPos_ = object.Position();
    }

    void OnLanded() {
        // The flight is over, so its handle is dropped and a later `StopRocket` has nothing to
        // kill.
        tw_ = nullptr;
        // The bomb takes its place from the rocket, so it must be made before the rocket is
        // recycled. If the rocket is already gone, no bomb appears.
        if (const Ref<SceneEffect> rocket = effect_.Get()) {
            MonsterSkillEffect::Allocate(releaseEffect, monster, this)
                ->Play(SkillTempRoot(), rocket->Owner().Position(), Vector3(0), Vector3(0), Vector3(1));
        }
        IPoolableExtension::RecycleAllNamed<SceneEffect>(kRocket);
    }

    // Used when the skill breaks or is disposed of, and makes no bomb. The tween is killed before
    // the rocket goes back, so that it does not go on moving a pooled object.
    void StopRocket() {
        if (tw_) tw_->Kill();
        tw_ = nullptr;
        IPoolableExtension::RecycleAllNamed<SceneEffect>(kRocket);
    }

    float st_ = 0;
    Vector3 lastPos_{0};
    Loaned<SceneEffect> effect_;
    Ptr<Tween> tw_;
};

/// Blows the monster up by its own hand, once the target is near enough, whichever way it faces.
class SelfDestruct final : public Skill {
public:
    using Skill::Skill;

protected:
    // Only the distance from the monster's skill point counts, up to and including `rangeMax`.
    // Neither a facing angle nor a least distance is asked for, and a missing view or target means
    // out of range.
    bool IsInRange() override {
        const Ref<SceneObject> point = monster->View ? monster->View->skillTrans() : nullptr;
        const Ref<SceneObject> target = TargetTrans();
        return point && target && glm::distance(point->Position(), target->Position()) <= rangeMax;
    }

    void OnRelease() override {
        Skill::OnRelease();
        const Ref<DamagePart> body = monster->View && monster->View->MonoComponent
                                         ? monster->View->MonoComponent->GetDamagePart(MonsterPart::Body)
                                         : nullptr;
        if (!body) {
            GameLog::LogErrorFormat("monster {0} has no Body zone to destroy itself by",
                                    monster->RunData->monsterData->ID);
            return;
        }
        // The monster is both the source and the victim, and the damage takes the same path as a
        // hit on its body. The amount is the full health, so one with 200 of 1000 left is still
        // dealt 1000.
        body->OnHurt(DamageInfo::CreateDamageInfo<DamageInfo_Normal>(monster, body, damageType, damageSubType,
                                                                     monster->RunData->maxHp, Vector3(0), 0));
    }
};

/// Heals the monster while it charges, then burns the role with a beam along a ray fixed where the role stood a
/// moment after the release.
class SwallowShock final : public Skill {
public:
    static constexpr float kDelayTime = 0.4f;
    /// The beam's length at scale 1 along its forward axis.
    float effect2Length = 14.8f;

    SwallowShock(Ref<FrameMonster> monster, Ptr<FrameMonsterSkillSql> skillSql, int weight)
        : Skill(monster, skillSql, weight) {
        // Both periods must be positive because they drive repeating timers, and the release point
        // is used later without a check.
        const SkillArgs pieces(*this, "useFac_recoverCD_recoverFac_damageCD");
        useFac = pieces.Float(0);
        recoverCD = pieces.Float(1);
        recoverFac = pieces.Float(2);
        damageCD = pieces.Float(3);
        RequirePositive(*this, recoverCD, "recoverCD");
        RequirePositive(*this, damageCD, "damageCD");
        RequirePoint(*this, static_cast<bool>(releaseTrans), "release point");
    }

    bool useCondition() override { return Skill::useCondition() && CanUse(); }
    // The share of health left must not exceed `useFac`. At 0.5, a monster with 400 of 1000 may
    // use the skill and one with 600 may not.
    bool CanUse() const { return useFac >= monster->RunData->curHp / monster->RunData->maxHp; }

    // The gain is a share of the full health, not of what is left: with 1000 and a factor of 0.05
    // each step gives 50.
    void RecoverHP() {
        monster->RunData->AddHpByValue(monster->RunData->maxHp * recoverFac);
        monster->State->AddStation(MonsterState::HpRecovery);
    }

    // Ends both timers and takes back all three effects, and can be called repeatedly.
    // `damageStartTT_` is not touched here, so a caller that must also prevent the beam stops that
    // one itself.
    void Stop() {
        recoverTT_.Stop();
        damageTT_.Stop();
        canRecover = false;
        canDamage = false;
        effect_.Recycle();
        effect2_.Recycle();
        effect3_.Recycle();
    }

    void Dispose() override {
        Skill::Dispose();
        damageStartTT_.Stop();
        Stop();
    }

    float useFac = 0;
    float recoverCD = 0;
    float recoverFac = 0;
    float damageCD = 0;
    bool canRecover = false;
    bool canDamage = false;

protected:
    void OnCast() override {
        Skill::OnCast();
        // The timer only raises a flag, and `OnCasting` does the healing and lowers it. The first
        // gain therefore comes after one full period, and a frame heals once at most.
        recoverTT_.Repeat(recoverCD, Bind(this, [this] { canRecover = true; }));
    }

    void OnCasting(float process) override {
        Skill::OnCasting(process);
        if (!canRecover) return;
        canRecover = false;
        RecoverHP();
    }

    void OnRelease() override {
        Skill::OnRelease();
        // A gain that was due but not yet taken is dropped with the end of the charge.
        canRecover = false;
        recoverTT_.Stop();
        // The damage period counts from the release, not from the beam. With a period of 0.3 the
        // flag is already up when the beam appears at 0.4, so its first contact can hurt.
        damageTT_.Repeat(damageCD, Bind(this, [this] { canDamage = true; }));
        const Ref<MonsterSkillEffect> mouth = MonsterSkillEffect::Allocate(releaseEffect, monster, this);
        mouth->Play(SkillTempRoot(), releaseTrans->Position(), Vector3(0), Vector3(0), Vector3(1));
        effect_ = mouth;
        damageStartTT_.Start(kDelayTime, Bind(this, &SwallowShock::StartBeam));
    }

    void OnReleasing(float process) override {
        Skill::OnReleasing(process);
        // The effect has no parent that moves with the monster, so it is carried along with the
        // release point each frame.
        if (const Ref<MonsterSkillEffect> mouth = effect_.Get()) mouth->Owner().SetPosition(releaseTrans->Position());
        if (effect2_) FollowRay();
        const Ref<IDamagable> target = Target();
        if (!target || !target->canHurt()) {
            // A target that is gone or cannot be hurt ends the skill early. The return matters,
            // since `Break` has already cleaned up through `OnBreak`.
            Break();
            return;
        }
        if (process >= 1) Stop();
    }

    // A break before the beam has started leaves none to start.
    void OnBreak() override {
        Skill::OnBreak();
        damageStartTT_.Stop();
        Stop();
    }

private:
    void StartBeam() {
        const Ref<SceneObject> target = TargetTrans();
        if (!target) return;
        // The target's place is read once, 0.4 seconds after the release, so a role that keeps
        // moving can get out of the line.
        dir_ = target->Position() - releaseTrans->Position();
        // The release point itself is turned, because the beam takes its angles from it below.
        FaceAlong(*releaseTrans, dir_);
        const Ref<MonsterSkillEffect> beam = MonsterSkillEffect::Allocate(kBeam, monster, this);
        // The delay is taken off so that the beam ends with the release: of 3 seconds, 2.6 are
        // left for it.
        beam->SetAliveDuration(ReleaseTime() - kDelayTime);
        beam->Play(SkillTempRoot(), releaseTrans->Position(), Vector3(0), releaseTrans->EulerAngles(), Vector3(1));
        effect2_ = beam;
        // This first scale is kept as the measure for full length. The beam is shortened later,
        // and a ray length taken from its current scale would shrink with it.
        scale_ = beam->Owner().LocalScale();
        rayOrigin_ = releaseTrans->Position();
        rayDir_ = Normalized(dir_);
        len_ = effect2Length * scale_.z;
        if (const std::optional<RaycastHit> hit = CastRay(*beam)) {
            dis_ = glm::distance(releaseTrans->Position(), hit->point);
            // Only the forward axis is scaled, so the beam ends at the hit. With a hit at 7.4 and
            // a length of 14.8 the scale is 0.5.
            beam->Owner().SetLocalScale(Vector3(scale_.x, scale_.y, dis_ / effect2Length));
            const Ref<SceneEffect> spot = SceneEffect::Allocate(kBeamHit);
            spot->Play(SkillTempRoot(), hit->point, Vector3(0), Vector3(0), Vector3(1));
            effect3_ = spot;
        }
    }

    // The beam's start follows the release point, but the ray keeps the origin and direction from
    // `StartBeam`. The visible length is measured from where the beam starts now.
    void FollowRay() {
        const Ref<MonsterSkillEffect> beam = effect2_.Get();
        beam->Owner().SetPosition(releaseTrans->Position());
        const std::optional<RaycastHit> hit = CastRay(*beam);
        const Ref<SceneEffect> spot = effect3_.Get();
        if (!hit) {
            beam->Owner().SetLocalScale(scale_);
            // The spot is hidden and not recycled, so it can be shown again when the ray next
            // meets something.
            if (spot) spot->Owner().SetActive(false);
            return;
        }
        dis_ = glm::distance(releaseTrans->Position(), hit->point);
        beam->Owner().SetLocalScale(Vector3(scale_.x, scale_.y, dis_ / effect2Length));
        // There is a spot only if the first cast in `StartBeam` hit something.
        if (spot) {
            spot->Owner().SetActive(true);
            spot->Owner().SetPosition(hit->point);
        }
        const bool onRole = hit->collider && hit->collider->Owner().Layer() == Layers::IndexOf(GameConst::Layer_Player);
        // Anything else that the ray meets first shortens the beam and shields the role. The flag
        // stays up meanwhile, so a role that steps into the beam is hurt at once and then once per
        // `damageCD` at most.
        if (onRole && canDamage) {
            canDamage = false;
            MakeDamage();
        }
    }

    std::optional<RaycastHit> CastRay(const MonsterSkillEffect& beam) const {
        return Physics::Raycast(rayOrigin_, rayDir_, len_, beam.layerMask);
    }

    Loaned<MonsterSkillEffect> effect_;
    Loaned<MonsterSkillEffect> effect2_;
    Loaned<SceneEffect> effect3_;
    TimerSlot recoverTT_;
    TimerSlot damageTT_;
    TimerSlot damageStartTT_;
    Vector3 rayOrigin_{0};
    Vector3 rayDir_{0};
    Vector3 dir_{0};
    Vector3 scale_{1};
    float dis_ = 0;
    float len_ = 0;
};

TORVEX_MONSTER_SKILL(RocketBombing, Skill);
TORVEX_MONSTER_SKILL(SelfDestruct, Skill);
TORVEX_MONSTER_SKILL(SwallowShock, Skill);

}  // namespace Game
