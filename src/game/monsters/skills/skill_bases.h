#pragma once

#include <string_view>
#include <vector>

#include "engine/core/routine.h"
#include "game/monsters/skills/skill.h"

namespace Torvex {
class CoroutineModel;
class TimeTask;
}  // namespace Torvex

namespace Game {

class MonsterSkillEffect;

/// The scene's parent of short-lived marks, bullets and effects that belong to no monster.
Ref<SceneObject> SkillTempRoot();

/// Marks `count` points of the ground, each drawn by `RandomPointAround(centre, 0, radius)` and lowered by `drop`,
/// with the effect `mark` under `SkillTempRoot()` until it is recycled by name. Answers the points in drawing order.
std::vector<Vector3> MarkGroundAround(Vector3 centre, int count, float radius, float drop, std::string_view mark);

/// Flies a pooled shot along `dir` at `speed` until it is no longer out; `checkExists` guards each move. The shot
/// faces along `dir` first.
Ptr<CoroutineModel> StartLine(Ref<MonsterSkillEffect> shot, Vector3 dir, float speed, bool checkExists);

/// Strikes the target directly at the release frame, when it stands inside the hit distance and angle.
class MeleeSkill : public Skill {
public:
    using Skill::Skill;

protected:
    /// By distance alone, from the skill point.
    bool IsInRange() override;
    void OnReleaseOut() override;
};

/// The base of what is shot or thrown.
class RemoteSkill : public Skill {
public:
    using Skill::Skill;

    /// Units a second.
    float flySpeed = 0;

protected:
    /// A shot from the release point, facing nowhere yet.
    Ref<MonsterSkillEffect> SpawnShot(Vector3 position, Vector3 angles = Vector3(0));
    /// The unit vector from `from` to the target, or zero.
    Vector3 DirectionToTarget(Vector3 from) const;
    /// Lobs a shot from the release point on a curve that peaks at the fraction `process` of the way, `height` above
    /// the line at the greatest range, and ends just below the target; it flies on after the curve.
    Ref<MonsterSkillEffect> Lob(float height, float process);
    /// Flies the shot straight out along the release point's forward, read anew each frame, for 0.15 s; then on a
    /// curve bent sideways by `width` at the fraction `process` onto `aim`, and on along the curve's last leg.
    /// `isRight` learns the side of the bend. Answers the timer of the straight part; the shot stops where it is once
    /// the release point is gone.
    Ptr<TimeTask> FireBent(Ref<MonsterSkillEffect> shot, Vector3 aim, float width, float process, bool& isRight);

private:
    /// Turns the lobbed shot along its way, every tenth of a second.
    void TurnLob();

    Ref<MonsterSkillEffect> lob_;
    float lobTurnedAt_ = 0;
    Vector3 lobLastPos_{0};
};

/// One shot, straight at where the target was, at the release frame. Its `args` is the flight speed.
class RemoteSkill_Line : public RemoteSkill {
public:
    RemoteSkill_Line(Ref<FrameMonster> monster, Ptr<FrameMonsterSkillSql> skillSql, int weight);

    void OnBattleFlowGameEnd(BattleResult result) override;

protected:
    void OnReleaseOut() override;

    Ptr<CoroutineModel> lineRoutine;

private:
    Routine Fly(Ref<MonsterSkillEffect> shot);
};

/// One shot lobbed on a curve that ends just below the target, flying on after it. Its `args` are the speed, the
/// height at the greatest range and where along the way the curve peaks.
class RemoteSkill_Parabola : public RemoteSkill {
public:
    /// Throws std::invalid_argument when `args` has fewer than three numbers.
    RemoteSkill_Parabola(Ref<FrameMonster> monster, Ptr<FrameMonsterSkillSql> skillSql, int weight);

    void OnBattleFlowGameEnd(BattleResult result) override;

    float height = 5;
    float process = 0.3f;

protected:
    void OnReleaseOut() override;

private:
    Ref<MonsterSkillEffect> monsterSkillEffect_;
};

}  // namespace Game
