// Leaps through the air on a curve: of a set length in a direction, at the target to strike on landing, straight up
// and down, and one after which the monster fires at the target.

#include "engine/animation/tween.h"
#include "engine/core/reflection.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/physics/collider.h"
#include "framework/core/geometry/math_util.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/scene/flight.h"
#include "framework/core/scene/perception.h"
#include "framework/core/tasks/coroutine_model.h"
#include "framework/resources/effects/scene_effect.h"
#include "framework/resources/loading/object_mgr.h"
#include "game/data/config/monster_data.h"
#include "game/data/game_const.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/game_monster_component.h"
#include "game/monsters/monster_shadow.h"
#include "game/monsters/skills/monster_skill_effect.h"
#include "game/monsters/skills/skill_args.h"
#include "game/monsters/skills/skill_bases.h"
#include "game/monsters/skills/skill_directions.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/startup/audio_system.h"

namespace Game {
namespace {

// The base class computes a three-point curve from the monster's place to a landing point and
// moves the body along it with one tween. The derived skills supply the landing point and the air
// time. When a skill is released it calls Leap. The end of the tween calls Land, which plays the
// landing clip and then the OnLanded hook. Damage and shots do not hang on the landing: they come
// from OnReleaseOut. The base holds the single tween, so a new leap, disposal or leaving the
// battle can stop the one in flight.
constexpr char kSituLanding[] = "Particle_Hell_JumpAttackSkill";
constexpr float kCurveStep = 0.02f;
// A leap aimed at the target ends this far before it, measured back along the leap's direction.
// With the monster at x = 0 and the target at x = 10 on level ground, it lands at x = 8.
constexpr float kShortOfTarget = 2;
// A vector shorter than this counts as having no direction, which keeps a near-zero length out of
// the normalising.
constexpr float kNoDirection = 0.00001f;

// The numbers are matched against the direction piece of the skill's arguments. Code 0 is not
// listed here: JumpSkill reads it as "towards the target", while RelativeDirection on its own
// gives forward for it.
TORVEX_ENUM(JumpDirection, Forward = 1, Right = 2, Backward = 3, Left = 4);

}  // namespace

/// What the leaps share: the curve through the air at the monster's jumping speed, the landing clip, and the ground
/// shadow. The leap runs on through a break, but not past the monster's life or the battle.
class LeapSkill : public Skill {
public:
    LeapSkill(Ref<FrameMonster> monster, Ptr<FrameMonsterSkillSql> skillSql, int weight)
        : Skill(monster, skillSql, weight) {
        const MonsterData& row = *monster->RunData->monsterData;
        // This checks the product from the monster's table row. JumpSpeed reads the current final
        // speed instead, so it can still be zero later and is tested again before a leap.
        RequirePositive(*this, row.baseSpeed * row.jumpSpeedFac, "jumping speed (baseSpeed times jumpSpeedFac)");
    }

    void Dispose() override {
        Skill::Dispose();
        // A tween left running would go on moving the body and then call Land on a skill that has
        // been disposed of.
        StopLeap();
    }
    void OnBattleFlowExit() override {
        Skill::OnBattleFlowExit();
        StopLeap();
    }

    /// Seconds in the air.
    virtual float tiaoqiTime() = 0;
    float completeAniTime() const { return monster->Anim->GetLengthByName(completeAnim()); }

    // Both values go into the middle point of the curve in Leap. The constructors below overwrite
    // these defaults from the skill's arguments.
    float height = 2;
    float process = 0.5f;

protected:
    // The release lasts for the flight and the landing clip together: 0.5 seconds in the air and a
    // clip of 0.7 make 1.2.
    float ReleaseTime() override { return tiaoqiTime() + completeAniTime(); }

    /// The final speed may have fallen to nothing under a buff; then the monster cannot leap.
    float JumpSpeed() const {
        // Read afresh on each call, so that a buff gained or lost since the last call counts.
        return monster->RunData->finallyProperty.baseSpeed * monster->RunData->monsterData->jumpSpeedFac;
    }
    float TimeFor(float length) const {
        const float speed = JumpSpeed();
        // A length of 6 at speed 4 takes 1.5 seconds. A speed of zero or less gives 0 instead of a
        // division by zero, so a result of 0 does not by itself mean that the leap is short.
        return speed > 0 ? length / speed : 0;
    }

    // The start is wherever the body stands now. The duration comes from the virtual tiaoqiTime,
    // so a derived skill must have settled whatever that method reads, such as a stored landing
    // point, before it calls this.
    void Leap(Vector3 landing) {
        const Ref<SceneObject> body = MonsterTrans();
        if (!body) return;
        const Vector3 start = body->Position();
        const Vector3 middle = MathUtil::GetPos4Parabolic(start, landing, height, process);
        // The earlier tween goes first; two of them would pull the same body along different
        // curves.
        StopLeap();
        leap_ = TransformEx::DOBezier(body, {start, middle, landing}, kCurveStep, tiaoqiTime(),
                                      Bind(this, &LeapSkill::Land));
        leap_->SetEase(speedCurve);
    }

    // Called by Land once the landing clip has been started. It is empty here for leaps that do
    // nothing on touching down.
    virtual void OnLanded() {}

    // Does nothing for a monster without a component or a shadow. A skill that hides the shadow on
    // release has to show it again on both of its ends, completion and break.
    void ShowShadow(bool isShown) const {
        const Ref<GameMonsterComponent> body = Body();
        if (!body || !body->monsterShadow) return;
        if (isShown) {
            body->monsterShadow->SlowShow();
        } else {
            body->monsterShadow->QuickHide();
        }
    }

    // Null while the monster has no view or its view has no component, so callers test the result.
    Ref<GameMonsterComponent> Body() const {
        return monster->View && monster->View->MonoComponent ? monster->View->MonoComponent.As<GameMonsterComponent>()
                                                             : nullptr;
    }

    /// Whether nothing of the "Building" layer stands within `length` along `dir`.
    bool IsWayClear(Vector3 dir, float length) const {
        const Ref<SceneObject> body = MonsterTrans();
        // A missing body counts as a blocked way. The ray is masked to one layer, so other
        // monsters or the role do not stop a leap.
        return body && !TransformEx::FireRay(body, dir, length, LayerMask::Of({GameConst::Layer_Building}));
    }

    float BodyRadius() const {
        const Ref<GameMonsterComponent> body = Body();
        // Without a collider the radius is 0, and the ray in the callers is then just as long as
        // the leap.
        return body && body->fireCollider ? body->fireCollider->Radius() : 0;
    }

    bool CanReachPoint(Vector3 point) const {
        NavPath path;
        // The path is filled in only because the call needs somewhere to put it; the answer is all
        // that is used.
        return monster->Move->CanReach(point, path);
    }

    /// The monster's forward, right, back or left for the code, and forward for any other.
    Vector3 RelativeDirection(int code) const {
        const Ref<SceneObject> body = MonsterTrans();
        if (!body) return Vector3(0);
        switch (code) {
            case static_cast<int>(JumpDirection::Right):
                return body->Right();
            case static_cast<int>(JumpDirection::Backward):
                return -body->Forward();
            case static_cast<int>(JumpDirection::Left):
                return -body->Right();
            default:
                return body->Forward();
        }
    }

private:
    void Land() {
        // The tween has finished, so it is forgotten first. A StopLeap that follows, even from
        // within OnLanded, then finds nothing to kill.
        leap_ = nullptr;
        monster->Anim->Play(completeAnim());
        OnLanded();
    }

    // Does nothing when no leap is in flight, so it can be called at any moment and more than
    // once.
    void StopLeap() {
        if (leap_) leap_->Kill();
        leap_ = nullptr;
    }

    // Set from the start of a leap until it lands or is stopped, and null otherwise.
    Ptr<Tween> leap_;
};

/// A leap of a set length in a direction of the monster, or at its target; it deals no damage.
class JumpSkill final : public LeapSkill {
public:
    JumpSkill(Ref<FrameMonster> monster, Ptr<FrameMonsterSkillSql> skillSql, int weight)
        : LeapSkill(monster, skillSql, weight) {
        const SkillArgs pieces(*this, "direction_distance_height_process");
        // The indices follow the order of the names in the string above. A direction of 2 with a
        // distance of 4 is a leap of four units to the monster's right.
        direction = pieces.Float(0);
        distance = pieces.Float(1);
        height = pieces.Float(2);
        process = pieces.Float(3);
    }

    bool useCondition() override { return Skill::useCondition() && CanJump(); }

    bool CanJump() {
        if (JumpSpeed() <= 0) return false;
        const Ref<SceneObject> body = MonsterTrans();
        const Ref<SceneObject> target = TargetTrans();
        // A target is required here only when distance is 0, since the landing point is then
        // worked out from it.
        if (!body || (!target && distance == 0)) return false;
        const Vector3 dir = GetMoveDirection();
        if (distance != 0) {
            // The end point must be reachable on the navigation mesh, and the ray runs past it by
            // the body's radius so that the monster does not land inside a wall: radius 0.5 and
            // distance 4 test 4.5 units.
            return CanReachPoint(body->Position() + dir * distance) && IsWayClear(dir, BodyRadius() + distance);
        }
        const Vector3 landing = target->Position() - dir * kShortOfTarget;
        // The reachability test takes the landing's x and z but starts from the monster's own
        // height, lowered by the same two-unit step along dir. For a level direction that is
        // simply the monster's height.
        const Vector3 ground(landing.x, body->Position().y - kShortOfTarget * dir.y, landing.z);
        return CanReachPoint(ground) && IsWayClear(dir, glm::distance(landing, body->Position()));
    }

    Vector3 GetMoveDirection() const {
        const int code = static_cast<int>(direction);
        // Any code but 0 is relative to the way the monster faces. Code 0 aims at the target and
        // keeps the difference in height, so the direction may slope.
        if (code != 0) return RelativeDirection(code);
        const Ref<SceneObject> body = MonsterTrans();
        const Ref<SceneObject> target = TargetTrans();
        return body && target ? Normalized(target->Position() - body->Position()) : Vector3(0);
    }

    float tiaoqiTime() override { return TimeFor(distance); }

    float direction = 1;
    // Zero is not a length of nothing here: it switches the skill to landing beside its target.
    float distance = 4;

protected:
    void OnRelease() override {
        Skill::OnRelease();
        const Ref<SceneObject> body = MonsterTrans();
        const Ref<SceneObject> target = TargetTrans();
        if (!body) return;
        // Worked out again rather than kept from CanJump, because the monster may have turned or
        // the target moved in between.
        const Vector3 dir = GetMoveDirection();
        if (distance != 0) {
            Leap(body->Position() + dir * distance);
        } else if (target) {
            Leap(target->Position() - dir * kShortOfTarget);
        }
        ShowShadow(false);
    }

    void OnComplete() override { ShowShadow(true); }
    void OnBreak() override {
        Skill::OnBreak();
        // The leap itself carries on after a break, but OnComplete is not relied on to bring the
        // shadow back.
        ShowShadow(true);
    }
};

/// A leap that lands short of the target and strikes there.
class JumpAttackSkill final : public LeapSkill {
public:
    JumpAttackSkill(Ref<FrameMonster> monster, Ptr<FrameMonsterSkillSql> skillSql, int weight)
        : LeapSkill(monster, skillSql, weight) {
        const SkillArgs pieces(*this, "height_process_jumpTime_offset");
        height = pieces.Float(0);
        process = pieces.Float(1);
        jumpTime = pieces.Float(2);
        offset = pieces.Float(3);
    }

    // This is more than a test: when the base condition holds, CanJump also stores the landing
    // point that the release will use.
    bool useCondition() override { return Skill::useCondition() && CanJump(); }

    /// Takes the landing point.
    bool CanJump() {
        const Ref<SceneObject> body = MonsterTrans();
        const Ref<SceneObject> aim = AimPoint();
        if (JumpSpeed() <= 0 || !body || !aim) return false;
        // The landing is the aim point drawn back by offset along the flat direction, keeping the
        // aim point's height. From the origin to a target at (6, 0, 8) the direction is (0.6, 0,
        // 0.8), so an offset of 2 lands at (4.8, 0, 6.4), 8 units away.
        targetPos = aim->Position() - offset * GetMoveDirection();
        return IsWayClear(GetMoveDirection(), glm::distance(targetPos, body->Position()));
    }

    Vector3 GetMoveDirection() const {
        const Ref<SceneObject> body = MonsterTrans();
        const Ref<SceneObject> target = TargetTrans();
        if (!body || !target) return Vector3(0);
        // The monster's position is given the target's height, so the difference is purely
        // horizontal. A target straight above or below leaves a zero vector, caught on the next
        // line.
        const Vector3 way = target->Position() - Vector3(body->Position().x, target->Position().y, body->Position().z);
        return glm::length(way) < kNoDirection ? Vector3(0) : Normalized(way);
    }

    float tiaoqiTime() override {
        const Ref<SceneObject> body = MonsterTrans();
        // Measured from where the body is now, so the value changes during flight. Leap asks for
        // it before the tween starts to move the body.
        return body && Target() ? TimeFor(glm::distance(targetPos, body->Position())) : 0;
    }

    float jumpTime = 0;
    float offset = 2;
    // Written by CanJump and read by tiaoqiTime and OnRelease, so the condition has to be checked
    // before the release.
    Vector3 targetPos{0};

protected:
    void OnRelease() override {
        Skill::OnRelease();
        // The point fixed by the condition check is used as it stands; a target that has moved
        // since then is not followed.
        Leap(targetPos);
        ShowShadow(false);
    }

    void OnLanded() override {
        const Ref<SceneObject> body = MonsterTrans();
        if (!body) return;
        if (!releaseEffect.empty()) {
            SceneEffect::Allocate(releaseEffect)
                ->Play(CommonSceneObjects::Instance().MEffectTrans(), body->Position(), Vector3(0), Vector3(0),
                       Vector3(1));
        }
        if (!otherAudio.empty()) AudioSystem::PlayAudio(otherAudio[0], body->Position());
    }

    void OnReleaseOut() override {
        // Range is judged at this moment, wherever the target now is. On a miss the skill runs on
        // to its normal end; on a hit the damage is dealt first and then the skill breaks itself
        // off.
        if (!IsInDamageRange()) return;
        MakeDamage();
        Break();
    }

    void OnComplete() override { ShowShadow(true); }
    // Its own strike breaks it: the shadow comes back then too.
    void OnBreak() override {
        Skill::OnBreak();
        ShowShadow(true);
    }

private:
    /// The role stands on its own object's feet; any other target at its place.
    Ref<SceneObject> AimPoint() const {
        const Ref<IDamagable> target = Target();
        if (const Ref<BattleRoleViewCtrl> role = target.As<BattleRoleViewCtrl>()) return &role->Owner();
        return TargetTrans();
    }
};

/// A jump straight up and back down, which hurts the target around the landing.
class SituJumpAttackSkill final : public LeapSkill {
public:
    SituJumpAttackSkill(Ref<FrameMonster> monster, Ptr<FrameMonsterSkillSql> skillSql, int weight)
        : LeapSkill(monster, skillSql, weight) {
        const SkillArgs pieces(*this, "height_process");
        height = pieces.Float(0);
        process = pieces.Float(1);
    }

    // The height over the speed is the time for the whole jump, up and down together: a height of
    // 3 at speed 6 takes 0.5 seconds.
    float tiaoqiTime() override { return TimeFor(height); }

protected:
    void OnRelease() override {
        Skill::OnRelease();
        // Start and landing are the same point, so only the middle of the curve lifts the monster.
        if (const Ref<SceneObject> body = MonsterTrans()) Leap(body->Position());
        ShowShadow(false);
    }

    void OnLanded() override {
        const Ref<SceneObject> body = MonsterTrans();
        if (!body) return;
        SceneEffect::Allocate(kSituLanding)
            ->Play(CommonSceneObjects::Instance().MEffectTrans(), body->Position(), Vector3(0), Vector3(0), Vector3(1));
        if (!otherAudio.empty()) AudioSystem::PlayAudio(otherAudio[0], body->Position());
    }

    void OnReleaseOut() override {
        Skill::OnReleaseOut();
        if (!IsInDamageRange()) return;
        MakeDamage();
        Break();
    }

    void OnComplete() override {
        Skill::OnComplete();
        ShowShadow(true);
    }
    // Its own strike breaks it: the shadow comes back then too.
    void OnBreak() override {
        Skill::OnBreak();
        ShowShadow(true);
    }
};

/// A leap of a set length in a direction of the monster, after which it fires one shot or a fan at the target.
class JumpRemoteAttackSkill final : public LeapSkill {
public:
    JumpRemoteAttackSkill(Ref<FrameMonster> monster, Ptr<FrameMonsterSkillSql> skillSql, int weight)
        : LeapSkill(monster, skillSql, weight) {
        const SkillArgs pieces(*this, "direction_distance_height_process_flySpeed_isDisperse_bombCount_bombAngel");
        direction = pieces.Float(0);
        distance = pieces.Float(1);
        height = pieces.Float(2);
        process = pieces.Float(3);
        flySpeed = pieces.Float(4);
        isDisperse = pieces.Flag(5);
        bombCount = pieces.Float(6);
        bombAngel = pieces.Float(7);
        RequirePositive(*this, flySpeed, "flySpeed");
        // The shots start from this point and are aimed from it.
        RequirePoint(*this, static_cast<bool>(releaseTrans), "release point");
    }

    bool useCondition() override { return Skill::useCondition() && CanJump(); }

    bool CanJump() {
        const Ref<SceneObject> body = MonsterTrans();
        // No target is asked for here, because the leap does not depend on one; OnReleaseOut looks
        // for it when the shots are due.
        if (JumpSpeed() <= 0 || !body) return false;
        const Vector3 dir = GetMoveDirection();
        return CanReachPoint(body->Position() + dir * distance) && IsWayClear(dir, BodyRadius() + distance);
    }

    Vector3 GetMoveDirection() const { return RelativeDirection(static_cast<int>(direction)); }
    float tiaoqiTime() override { return TimeFor(distance); }

    // The caller must have made sure of both the target and the release point, as neither is
    // tested here. The base direction comes first because the fan is built from it.
    void SetFlyDirection() {
        baseDir = Normalized(TargetTrans()->Position() - releaseTrans->Position());
        listV3 = FanDirections(baseDir, bombCount, bombAngel);
    }

    void Dispose() override {
        // The leap is stopped first, then the movers, and the shots are recycled last, so that no
        // mover is left steering a shot that has gone back to its pool.
        LeapSkill::Dispose();
        if (lineRoutine_) lineRoutine_->Dispose();
        lineRoutine_ = nullptr;
        for (auto mover = fanRoutines_.rbegin(); mover != fanRoutines_.rend(); ++mover) {
            if (*mover) (*mover)->Dispose();
        }
        fanRoutines_.clear();
        IPoolableExtension::RecycleAllNamed<MonsterSkillEffect>(releaseEffect);
    }

    float direction = 1;
    float distance = 4;
    float flySpeed = 0;
    bool isDisperse = false;
    float bombCount = 0;
    float bombAngel = 0;
    Vector3 baseDir{0};
    std::vector<Vector3> listV3;

protected:
    void OnRelease() override {
        Skill::OnRelease();
        if (const Ref<SceneObject> body = MonsterTrans()) Leap(body->Position() + GetMoveDirection() * distance);
    }

    void OnReleaseOut() override {
        if (!TargetTrans() || !releaseTrans) return;
        SetFlyDirection();
        // The fan directions are worked out either way, but a single shot uses only baseDir.
        if (!isDisperse) {
            lineRoutine_ = StartLine(Shoot(), baseDir, flySpeed, true);
            return;
        }
        fanRoutines_.clear();
        for (const Vector3& dir : listV3) {
            fanRoutines_.push_back(StartLine(Shoot(), dir, flySpeed, true));
        }
    }

private:
    Ref<MonsterSkillEffect> Shoot() {
        const Ref<MonsterSkillEffect> shot = MonsterSkillEffect::Allocate(releaseEffect, monster, this);
        // The shot is placed at the release point and started here, before StartLine receives it
        // and begins to move it.
        shot->Play(CommonSceneObjects::Instance().MTempMemoryTrans(), releaseTrans->Position(), Vector3(0), Vector3(0),
                   Vector3(1));
        return shot;
    }

    // The movers are kept so that Dispose can end them along with the skill.
    Ptr<CoroutineModel> lineRoutine_;
    std::vector<Ptr<CoroutineModel>> fanRoutines_;
};

// LeapSkill has a pure virtual method and cannot be created, so it is registered as a plain type;
// the leaps derived from it are registered as monster skills.
TORVEX_TYPE(LeapSkill, Skill);
TORVEX_MONSTER_SKILL(JumpSkill, LeapSkill);
TORVEX_MONSTER_SKILL(JumpAttackSkill, LeapSkill);
TORVEX_MONSTER_SKILL(SituJumpAttackSkill, LeapSkill);
TORVEX_MONSTER_SKILL(JumpRemoteAttackSkill, LeapSkill);

}  // namespace Game
