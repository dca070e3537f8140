/*
 * Gives monster skills their shared ways of hitting: a melee strike, and shots that fly straight,
 * on a lobbed curve or on a sideways bend. `OnReleaseOut` starts the attack, and the ranged kinds
 * take a pooled shot from `SpawnShot` and move it by a coroutine or by `DOBezier`. A shot can go
 * back to its pool while a flight still holds it, so flights test `isAlive` before they move it.
 * The straight and the lobbed kind remember their latest flight or shot, to end it with the
 * battle.
 */
#include "game/monsters/skills/skill_bases.h"

#include <stdexcept>

#include "engine/core/clock.h"
#include "engine/core/reflection.h"
#include "framework/core/geometry/math_util.h"
#include "framework/core/geometry/vector_ex.h"
#include "framework/core/tasks/coroutine_mgr.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_task.h"
#include "framework/resources/effects/scene_effect.h"
#include "framework/resources/loading/object_mgr.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/skills/monster_skill_effect.h"
#include "game/monsters/skills/skill_directions.h"

namespace Game {

TORVEX_MONSTER_SKILL(MeleeSkill, Skill);
TORVEX_MONSTER_SKILL(RemoteSkill, Skill);
TORVEX_MONSTER_SKILL(RemoteSkill_Line, RemoteSkill);
TORVEX_MONSTER_SKILL(RemoteSkill_Parabola, RemoteSkill);

namespace {

constexpr float kBelowTarget = 0.2f;
constexpr float kCurveStep = 0.02f;
constexpr float kHeadingPeriod = 0.1f;
constexpr float kStraightTime = 0.15f;
constexpr float kAimSpan = 100;

Routine FlyLine(Ref<MonsterSkillEffect> shot, Vector3 dir, float speed, bool checkExists) {
    if (!shot) co_return;
    FaceAlong(shot->Owner(), dir);
    // The path is summed in this local and written over the object's place each frame, so other
    // moves of the shot are overruled while this runs.
    Vector3 position = shot->Owner().Position();
    while (shot && shot->isAlive()) {
        co_await NextFrame{};
        // The shot may have been recycled during the wait, so it is tested again before it is
        // touched.
        if (!shot || !shot->isAlive()) co_return;
        // `dir` is not normalised here, so its length scales the speed: a length of 2 flies twice
        // as fast.
        position += dir * speed * Clock::DeltaTime();
        // With `checkExists`, a destroyed shot stays where it is while the sum goes on; the loop
        // still runs until the shot is no longer alive.
        if (!checkExists || !shot->isDestroyed()) shot->Owner().SetPosition(position);
    }
}

}  // namespace

Ref<SceneObject> SkillTempRoot() {
    return CommonSceneObjects::Instance().MTempMemoryTrans();
}

std::vector<Vector3> MarkGroundAround(Vector3 centre, int count, float radius, float drop, std::string_view mark) {
    std::vector<Vector3> points;
    for (int index = 0; index < count; ++index) {
        // The random point keeps the centre's height, so a centre at height 2 with a drop of 0.5
        // puts the marks at 1.5.
        const Vector3 point = RandomPointAround(centre, 0, radius) - Vector3(0, drop, 0);
        points.push_back(point);
        SceneEffect::Allocate(mark, SceneEffect::kUntilRecycled)
            ->Play(SkillTempRoot(), point, Vector3(0), Vector3(0), Vector3(1));
    }
    return points;
}

Ptr<CoroutineModel> StartLine(Ref<MonsterSkillEffect> shot, Vector3 dir, float speed, bool checkExists) {
    return CoroutineMgr::CreatCoroutine(FlyLine(shot, dir, speed, checkExists));
}

bool MeleeSkill::IsInRange() {
    const Ref<SceneObject> target = TargetTrans();
    const Ref<SceneObject> point = monster->View ? monster->View->skillTrans() : nullptr;
    if (!target || !point) return false;

    // The distance is taken in all three axes, so a difference in height counts, and both bounds
    // are themselves in range.
    const float distance = glm::distance(point->Position(), target->Position());
    return rangeMin <= distance && distance <= rangeMax;
}

void MeleeSkill::OnReleaseOut() {
    // The target may have moved since the use began, so its place is tested again at the moment of
    // the hit.
    if (IsInDamageRange()) MakeDamage();
}

Ref<MonsterSkillEffect> RemoteSkill::SpawnShot(Vector3 position, Vector3 angles) {
    const Ref<MonsterSkillEffect> shot = MonsterSkillEffect::Allocate(releaseEffect, monster, this);
    shot->Play(CommonSceneObjects::Instance().MTempMemoryTrans(), position, Vector3(0), angles, Vector3(1));
    return shot;
}

Vector3 RemoteSkill::DirectionToTarget(Vector3 from) const {
    const Ref<SceneObject> target = TargetTrans();
    // Without a target the direction is zero, and a flight that multiplies it by a speed leaves
    // its shot in place.
    return target ? Normalized(target->Position() - from) : Vector3(0);
}

Ref<MonsterSkillEffect> RemoteSkill::Lob(float height, float process) {
    const Ref<SceneObject> target = TargetTrans();
    if (!target || !releaseTrans) return nullptr;

    const Vector3 end = target->Position() - Vector3(0, kBelowTarget, 0);
    const Vector3 start = releaseTrans->Position();
    // With a `rangeMax` of 10 and a `height` of 4, a target 5 away gives a rise of 2.
    const float distance = glm::distance(start, end);
    // The curve rises with the distance, to `height` at the greatest range.
    const float rise = rangeMax > 0 ? distance * height / rangeMax : 0;
    const Vector3 middle = MathUtil::GetPos4Parabolic(start, end, rise, process);
    // The release point itself is turned first, because the shot takes its starting angles from
    // it.
    FaceAlong(*releaseTrans, middle - start);

    const Ref<MonsterSkillEffect> shot = SpawnShot(start, releaseTrans->EulerAngles());
    // `TurnLob` reads these three fields, so they are set before `DOBezier` is given it as a
    // callback.
    lob_ = shot;
    lobTurnedAt_ = static_cast<float>(Clock::Time());
    lobLastPos_ = shot->Owner().Position();
    // The time comes from the straight distance, not the longer curve: 12 units at speed 6 take 2
    // seconds. A speed of 0 or less gives a time of 0.
    const float duration = flySpeed > 0 ? distance / flySpeed : 0;
    // The velocity after the curve points from its middle point to its end, so the shot leaves
    // along the last leg.
    const Vector3 onward = Normalized(end - middle) * flySpeed;
    shot->DOBezier({start, middle, end}, kCurveStep, duration, Bind(this, &RemoteSkill::TurnLob),
                   Bind(this, [shot, onward] {
                       if (shot && shot->isAlive()) shot->KeepMove(onward);
                   }));
    return shot;
}

void RemoteSkill::TurnLob() {
    // Called along the curve, but it acts only once `kHeadingPeriod` has passed; the heading is
    // then the line from the place of the last turn to the present one.
    if (!lob_ || Clock::Time() - lobTurnedAt_ < kHeadingPeriod) return;
    SceneObject& shot = lob_->Owner();
    FaceAlong(shot, shot.Position() - lobLastPos_);
    lobTurnedAt_ = static_cast<float>(Clock::Time());
    lobLastPos_ = shot.Position();
}

// Works in two stages on one timer: the running listener pushes the shot forward, and the end
// listener sends it onto the curve. `isRight` is captured by reference and written only at the end
// of the straight part, so the caller's variable must outlive the timer.
Ptr<TimeTask> RemoteSkill::FireBent(Ref<MonsterSkillEffect> shot, Vector3 aim, float width, float process,
                                    bool& isRight) {
    const Ptr<TimeTask> straight = TimeTask::Allocate(kStraightTime, 1);
    straight
        ->AddRunningListener(Bind(this,
                                  [this, shot](TimeTask&) {
                                      if (!releaseTrans || !shot || !shot->isAlive()) return;
                                      SceneObject& object = shot->Owner();
                                      object.SetPosition(object.Position() +
                                                         releaseTrans->Forward() * flySpeed * Clock::DeltaTime());
                                  }))
        .AddEndListener(Bind(this,
                             [this, shot, aim, width, process, &isRight] {
                                 if (!releaseTrans || !shot || !shot->isAlive()) return;
                                 // The curve starts where the straight flight ended, so its middle
                                 // point and flying time are worked out only now.
                                 const Vector3 start = shot->Owner().Position();
                                 isRight = !Vector3Ex::PointOnLeftSideOfVector(releaseTrans->Position(),
                                                                               releaseTrans->Forward() * kAimSpan, aim);
                                 const Vector3 middle =
                                     MathUtil::GetPos4ParabolicHorizontal(start, aim, width, process, isRight);
                                 const float flyTime = flySpeed > 0 ? glm::distance(start, aim) / flySpeed : 0;
                                 const Vector3 onward = Normalized(aim - middle) * flySpeed;
                                 shot->DOBezier({start, middle, aim}, kCurveStep, flyTime, Bind(this, [shot, onward] {
                                                    if (shot && shot->isAlive()) shot->KeepMove(onward);
                                                }));
                                 shot->SetEffectDirection(flyTime);
                             }))
        .Start();
    return straight;
}

RemoteSkill_Line::RemoteSkill_Line(Ref<FrameMonster> monster, Ptr<FrameMonsterSkillSql> skillSql, int weight)
    : RemoteSkill(monster, skillSql, weight) {
    // The whole of `args` is read as one number, with no split into pieces.
    flySpeed = TypeCastEx::ToFloat(args);
}

void RemoteSkill_Line::OnReleaseOut() {
    if (!releaseTrans) return;
    const Ref<MonsterSkillEffect> shot = SpawnShot(releaseTrans->Position());
    FaceAlong(shot->Owner(), DirectionToTarget(shot->Owner().Position()));
    // Kept so that the end of the battle can stop the flight; a later shot replaces the handle.
    lineRoutine = CoroutineMgr::CreatCoroutine(Fly(shot));
}

Routine RemoteSkill_Line::Fly(Ref<MonsterSkillEffect> shot) {
    if (!shot) co_return;
    // The aim is taken once: the shot does not follow the target.
    const Vector3 dir = DirectionToTarget(shot->Owner().Position());
    FaceAlong(shot->Owner(), dir);
    Vector3 position = shot->Owner().Position();
    while (shot && shot->isAlive()) {
        co_await NextFrame{};
        // The wait may have outlasted the shot's loan, and a recycled shot must not be moved.
        if (!shot || !shot->isAlive()) co_return;
        position += dir * Clock::DeltaTime() * flySpeed;
        shot->Owner().SetPosition(position);
    }
}

void RemoteSkill_Line::OnBattleFlowGameEnd(BattleResult result) {
    Break();
    // The flight is a coroutine of its own and is disposed here; the shot itself is not recycled
    // by this.
    if (lineRoutine) lineRoutine->Dispose();
    lineRoutine = nullptr;
}

RemoteSkill_Parabola::RemoteSkill_Parabola(Ref<FrameMonster> monster, Ptr<FrameMonsterSkillSql> skillSql, int weight)
    : RemoteSkill(monster, skillSql, weight) {
    const std::vector<std::string> pieces = ArgPieces();
    // The check comes before the reads by index. Args of "6_5_0.3" give a speed of 6, a height of
    // 5 and a peak at 0.3 of the way; further pieces are ignored.
    if (pieces.size() < 3) {
        throw std::invalid_argument(Format("skill {0} has the args \"{1}\", not speed_height_process", id, args));
    }
    flySpeed = TypeCastEx::ToFloat(pieces[0]);
    height = TypeCastEx::ToFloat(pieces[1]);
    process = TypeCastEx::ToFloat(pieces[2]);
}

void RemoteSkill_Parabola::OnReleaseOut() {
    monsterSkillEffect_ = Lob(height, process);
}

void RemoteSkill_Parabola::OnBattleFlowGameEnd(BattleResult result) {
    Break();
    // The reference outlasts the shot's loan, so `isAlive` keeps a shot that is already back in
    // its pool from being recycled twice.
    if (monsterSkillEffect_ && monsterSkillEffect_->isAlive()) monsterSkillEffect_->RecycleSelf();
}

}  // namespace Game
