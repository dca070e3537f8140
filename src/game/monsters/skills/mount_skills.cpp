// The Mount: a dive from the sky onto the role, missiles that turn onto the role, a charge and a stomp.

#include "engine/animation/tweens.h"
#include "engine/core/reflection.h"
#include "engine/navigation/nav_mesh.h"
#include "framework/core/events/event_center.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/resources/effects/scene_effect.h"
#include "game/data/event_id.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/skills/boss_skill_support.h"
#include "game/monsters/skills/loaned.h"
#include "game/monsters/skills/monster_skill_effect.h"
#include "game/monsters/skills/skill_args.h"
#include "game/monsters/skills/skill_bases.h"
#include "game/monsters/skills/skill_directions.h"
#include "game/startup/audio_system.h"

namespace Game {
namespace {

constexpr char kDiveBomb[] = "Particle_MountDiveBomb";
constexpr char kDiveSound[] = "bs_m_mount_023";
constexpr float kParkDistance = 10000;
constexpr float kMissileOnwardSpeed = 20;
// Added to the time of the charge, not to its distance: for a target 15 units off at speed 5 the
// time is 15 / 5 + 2 = 5, and the path 5 * 5 = 25 units.
constexpr float kSprintOvershoot = 2;
constexpr char kSprintSound[] = "bs_m_mount_attack013";
constexpr char kWave[] = "Particle_MountWave";

}  // namespace

/// The Mount vanishes, comes back as a flying effect high above, flies through a middle point and dives onto where
/// the target stands as the dive begins. A break lets the flight run to its landing.
class MountDive final : public Skill {
public:
    MountDive(Ref<FrameMonster> monster, Ptr<FrameMonsterSkillSql> skillSql, int weight)
        : Skill(monster, skillSql, weight) {
        // The pieces are read by position, in the order of the names in this pattern, so a piece
        // inserted in the middle shifts each index after it.
        const SkillArgs pieces(*this, "effectHigh_minDis_maxDis_flyTime_diveTime_stayTime_fadeTime");
        effectHigh = pieces.Float(0);
        minDis = pieces.Float(1);
        maxDis = pieces.Float(2);
        flyTime = pieces.Float(3);
        diveTime = pieces.Float(4);
        stayTime = pieces.Float(5);
        fadeTime = pieces.Float(6);
    }

    void Dispose() override {
        Skill::Dispose();
        // Both the timer and the tween end in callbacks that show effects or move the body, so
        // they are stopped before the effects are recycled.
        tt_.Stop();
        Tweens::Kill(moveTW);
        // Only a dive whose tip is still on needs the closing event; after OnComplete or OnBreak
        // the flag is already false.
        if (isDiving_) SendDive(false);
        effect1.Recycle();
        if (!releaseEffect.empty()) IPoolableExtension::RecycleAllNamed<SceneEffect>(releaseEffect);
        IPoolableExtension::RecycleAllNamed<SceneEffect>(kDiveBomb);
    }

    /// The next leg of the flight: to the middle point, then down onto the target.
    void ContinueFly() {
        const Ref<SceneEffect> flying = effect1.Get();
        if (!flying) return;
        Tweens::Kill(moveTW);
        if (isToMiddle) {
            moveTW = Tweens::Move(&flying->Owner(), middlePos, flyTime)->OnComplete(Bind(this, [this] {
                // Cleared before the second call, which therefore takes the dive branch. Left set,
                // each arrival would start the middle leg again and the flight would never land.
                isToMiddle = false;
                ContinueFly();
            }));
            return;
        }
        const Ref<SceneObject> target = TargetTrans();
        // Read once and captured for the landing: a target that moves during diveTime is not
        // followed and may be out of range when LandAt tests it. Without a target the leg ends at
        // middlePos.
        const Vector3 targetPos = target ? target->Position() : middlePos;
        moveTW = Tweens::Move(&flying->Owner(), targetPos, diveTime)->OnComplete(Bind(this, [this, targetPos] {
            LandAt(targetPos);
        }));
    }

    float effectHigh = 0;
    float minDis = 0;
    float maxDis = 0;
    float flyTime = 0;
    float diveTime = 0;
    float stayTime = 0;
    float fadeTime = 0;
    Loaned<SceneEffect> effect1;
    Vector3 startPos{0};
    Vector3 middlePos{0};
    Ptr<Tween> moveTW;
    // Tells ContinueFly which leg to start: true from the release until the middle point is
    // reached.
    bool isToMiddle = false;

protected:
    // The release phase has to cover the whole flight and the stay after it. With fadeTime 1,
    // flyTime 2, diveTime 1 and stayTime 3 the queue waits 7, while the landing comes at about 4.
    float ReleaseTime() override { return flyTime + diveTime + stayTime + fadeTime; }

    void OnRelease() override {
        SendDive(true);
        const Ref<SceneObject> body = MonsterTrans();
        if (!body) return;
        const Vector3 p = body->Position();
        // Both points are drawn around where the body stands now, before the end of this method
        // parks it. They share one height, which keeps the first leg level: a body at height 1
        // with effectHigh 30 puts both at 31.
        startPos = RandomPointAround(p, minDis, maxDis);
        startPos.y = p.y + effectHigh;
        middlePos = RandomPointAround(p, minDis, maxDis);
        middlePos.y = startPos.y;
        tt_.Start(fadeTime, Bind(this, [this] {
                      // A break leaves the earlier flight running, so its effect may still be out
                      // when the next one is due.
                      effect1.Recycle();
                      if (releaseEffect.empty()) return;
                      const Ref<SceneEffect> flying = SceneEffect::Allocate(releaseEffect, SceneEffect::kUntilRecycled);
                      flying->Play(SkillTempRoot(), startPos, Vector3(0), Vector3(0), Vector3(1));
                      effect1 = flying;
                      ContinueFly();
                  }));
        isToMiddle = true;
        // Movement is off while the body is parked far from the battle; LandAt is where it can
        // come back on.
        monster->Move->Enable(false);
        const Ref<SceneObject> target = TargetTrans();
        // Parked relative to the target, or to the body's own place when there is no target, for
        // as long as the effect flies in its stead.
        body->SetPosition((target ? target->Position() : p) - kForward * kParkDistance);
    }

    void OnComplete() override {
        tt_.Stop();
        SendDive(false);
    }

    // The flight goes on to its landing, but the tip goes at once.
    void OnBreak() override {
        Skill::OnBreak();
        // tt_ is left running too. A break during the fade must still lead to the flight, because
        // LandAt is what brings the parked body back.
        SendDive(false);
    }

private:
    void LandAt(Vector3 targetPos) {
        Tweens::Kill(moveTW);
        effect1.Recycle();
        SceneEffect::Allocate(kDiveBomb)->Play(SkillTempRoot(), targetPos, Vector3(0), Vector3(0), Vector3(1));
        const Ref<SceneObject> body = MonsterTrans();
        if (!body) return;
        monster->View->ForwardTarget(TargetTrans());
        body->SetPosition(targetPos);
        // Movement returns only if the mesh has a point for the landing place.
        if (NavMesh::NearestPoint(targetPos, kBackOnMesh)) monster->Move->Enable(true);
        // Has to follow SetPosition: the range is measured from the monster, which until then
        // stands kParkDistance away.
        if (IsInDamageRange()) MakeDamage();
        AudioSystem::PlayAudio(kDiveSound);
        ShakeCameraAndWeapon();
    }

    void SendDive(bool isOn) {
        // The flag changes together with the event, so Dispose can tell from it whether the last
        // event sent was an opening one.
        isDiving_ = isOn;
        EventCenter::SendEvent(EventType::Battle, EventID::OnMountDive, isOn);
    }

    TimerSlot tt_;
    bool isDiving_ = false;
};

/// One missile a release frame, from the launch points in turn: out along the launcher, a turn onto the role, then
/// straight at the role and on.
class MountMissile final : public Skill {
public:
    MountMissile(Ref<FrameMonster> monster, Ptr<FrameMonsterSkillSql> skillSql, int weight)
        : Skill(monster, skillSql, weight) {
        const SkillArgs pieces(*this, "flySpeed1_flyTime1_rotateTime_flySpeed2");
        flySpeed1 = pieces.Float(0);
        flyTime1 = pieces.Float(1);
        rotateTime = pieces.Float(2);
        flySpeed2 = pieces.Float(3);
        // Strike divides a distance by this speed, so zero must be refused here.
        RequirePositive(*this, flySpeed2, "flySpeed2");
        // OnReleaseOut takes index modulo the number of points, which needs at least one.
        RequireOtherPoints(*this, 1);
    }

    void OnBattleFlowExit() override {
        Skill::OnBattleFlowExit();
        // A missile can fly on after the cast that launched it is over, so the exit from the
        // battle, its end and Dispose each recycle the missiles by effect name.
        IPoolableExtension::RecycleAllNamed<MonsterSkillEffect>(releaseEffect);
    }

    void OnBattleFlowGameEnd(BattleResult result) override {
        Skill::OnBattleFlowGameEnd(result);
        IPoolableExtension::RecycleAllNamed<MonsterSkillEffect>(releaseEffect);
    }

    void Dispose() override {
        Skill::Dispose();
        IPoolableExtension::RecycleAllNamed<MonsterSkillEffect>(releaseEffect);
    }

    float flySpeed1 = 20;
    float flyTime1 = 1;
    float rotateTime = 0.5f;
    float flySpeed2 = 20;
    int index = 0;

protected:
    // Each cast begins again at the first launch point.
    void OnRelease() override { index = 0; }

    void OnReleaseOut() override {
        // A clip with more release frames than the body has points starts again from the first.
        const Ref<SceneObject> point = otherTrans[static_cast<size_t>(index) % otherTrans.size()];
        // Raised before the point is checked: a missing point costs its own release frame, and the
        // next frame goes on to the next point.
        ++index;
        if (!point) return;
        const Vector3 p = point->Position();
        // The first leg is speed times time along the launcher: flySpeed1 20 and flyTime1 1 put
        // midPos 20 units ahead of the point.
        const Vector3 midPos = p + point->Forward() * flySpeed1 * flyTime1;
        const Ref<MonsterSkillEffect> missile = MonsterSkillEffect::Allocate(releaseEffect, monster, this);
        missile->Play(SkillTempRoot(), p, Vector3(0), point->EulerAngles(), Vector3(1));
        missile->DoMove(midPos, flyTime1, Bind(this, [this, midPos](MonsterSkillEffect& flying) {
                            // The target is looked up afresh as each leg begins, since it may be
                            // gone by then. Without one the missile keeps its heading at
                            // kMissileOnwardSpeed and the remaining legs are dropped.
                            const Ref<SceneObject> target = TargetTrans();
                            if (!target) return flying.KeepMove(flying.Owner().Forward() * kMissileOnwardSpeed);
                            const Vector3 aim = target->Position();
                            // The heading is fixed as the turn starts. Strike reads the target's
                            // position again after rotateTime, so the last leg follows a target
                            // that moved during the turn.
                            flying.DORotate(ToEuler(LookRotation(Normalized(aim - midPos))), rotateTime,
                                            Bind(this, [this](MonsterSkillEffect& turned) { Strike(turned); }));
                        }));
    }

private:
    void Strike(MonsterSkillEffect& missile) {
        const Ref<SceneObject> target = TargetTrans();
        if (!target) return missile.KeepMove(missile.Owner().Forward() * kMissileOnwardSpeed);
        const Vector3 aim = target->Position();
        // Dividing the distance by the speed keeps the pace the same for near and far targets: 30
        // units at flySpeed2 20 take 1.5.
        missile.DoMove(aim, glm::distance(missile.Owner().Position(), aim) / flySpeed2,
                       Bind(this, [](MonsterSkillEffect& arrived) {
                           arrived.KeepMove(arrived.Owner().Forward() * kMissileOnwardSpeed);
                       }));
    }
};

/// A straight charge through where the target stands and twice its speed in units past it, hitting it once.
class MountSprint final : public MeleeSkill {
public:
    MountSprint(Ref<FrameMonster> monster, Ptr<FrameMonsterSkillSql> skillSql, int weight)
        : MeleeSkill(monster, skillSql, weight) {
        // The whole of args is one number. It must be positive because releaseTime divides by it.
        speed = TypeCastEx::ToFloat(args);
        RequirePositive(*this, speed, "speed");
    }

    void Dispose() override {
        MeleeSkill::Dispose();
        Tweens::Kill(sprintTW_);
        effect_.Recycle();
    }

    float releaseTime() const {
        const Ref<SceneObject> target = TargetTrans();
        const Ref<SceneObject> body = MonsterTrans();
        // Without a target or a body the distance counts as 0, which leaves a charge of
        // kSprintOvershoot alone.
        const float distance = target && body ? glm::distance(body->Position(), target->Position()) : 0;
        return distance / speed + kSprintOvershoot;
    }
    float completeAniTime() const { return monster->Anim->GetLengthByName(completeAnim()); }

    float speed = 5;
    bool isAttack = false;

protected:
    // Called as the queue is built, whereas OnRelease measures the distance anew when the charge
    // starts. The closing animation is added because it plays after the tween, still inside the
    // release phase.
    float ReleaseTime() override { return releaseTime() + completeAniTime(); }

    void OnRelease() override {
        isAttack = false;
        const Ref<SceneObject> body = MonsterTrans();
        if (!body) return;
        const float rt = releaseTime();
        effect_.Recycle();
        if (!releaseEffect.empty() && releaseTrans) {
            const Ref<SceneEffect> effect = SceneEffect::Allocate(releaseEffect, SceneEffect::kUntilRecycled);
            effect->Play(releaseTrans, releaseTrans->Position(), Vector3(0), Vector3(0), Vector3(1));
            effect_ = effect;
        }
        // An earlier charge must not go on pulling the same body while the new one moves it.
        Tweens::Kill(sprintTW_);
        // The path follows the body's forward, not the line to the target, so the facing that the
        // cast leaves behind decides where the charge goes.
        sprintTW_ = Tweens::Move(body, body->Position() + body->Forward() * speed * rt, rt)
                        ->SetEase(speedCurve)
                        .OnComplete(Bind(this, [this] {
                            monster->Anim->Play(completeAnim());
                            effect_.Recycle();
                            AudioSystem::PlayAudio(kSprintSound);
                        }));
    }

    void OnReleasing(float process) override {
        if (isAttack || !IsInDamageRange()) return;
        MakeDamage();
        // Set whether or not MakeDamage hurt anyone: a target that could not be hurt at the first
        // contact is not tried again in this charge.
        isAttack = true;
    }

private:
    Ptr<Tween> sprintTW_;
    Loaned<SceneEffect> effect_;
};

/// A stomp that sends a ground wave and hits the target in range.
class MountStandingJump final : public Skill {
public:
    using Skill::Skill;

    void OnBattleFlowGameEnd(BattleResult result) override {
        Skill::OnBattleFlowGameEnd(result);
        IPoolableExtension::RecycleAllNamed<SceneEffect>(kWave);
    }

    Ref<SceneEffect> effect;

protected:
    void OnReleaseOut() override {
        if (releaseTrans) {
            effect = SceneEffect::Allocate(kWave);
            effect->Play(SkillTempRoot(), releaseTrans->Position(), Vector3(0), Vector3(0), Vector3(1));
        }
        // The hit does not depend on the wave: without a releaseTrans the wave is left out and the
        // damage is still tested.
        if (IsInDamageRange()) MakeDamage();
    }
};

// Each entry pairs a skill with its direct base, hence MeleeSkill for MountSprint.
TORVEX_MONSTER_SKILL(MountDive, Skill);
TORVEX_MONSTER_SKILL(MountMissile, Skill);
TORVEX_MONSTER_SKILL(MountSprint, MeleeSkill);
TORVEX_MONSTER_SKILL(MountStandingJump, Skill);

}  // namespace Game
