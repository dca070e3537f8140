// The imprisoning family: eruptions at marks around the target, a blow that imprisons every few landed hits, and a
// bubble shot.

#include "engine/core/clock.h"
#include "engine/core/reflection.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/tasks/coroutine_mgr.h"
#include "framework/core/tasks/coroutine_model.h"
#include "framework/resources/effects/scene_effect.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/modules/game_monster_modules.h"
#include "game/monsters/skills/monster_skill_effect.h"
#include "game/monsters/skills/skill_args.h"
#include "game/monsters/skills/skill_bases.h"
#include "game/role/damage/damagable.h"

namespace Game {
namespace {

constexpr char kCurseGlowOne[] = "Particle_ImprisonedCurseTip1";
constexpr char kCurseGlowTwo[] = "Particle_ImprisonedCurseTip2";
constexpr char kCurseMark[] = "Particle_ImprisonedCurseTip";
constexpr float kMarkBelow = 1;

}  // namespace

/// Marks ground around the target while it is cast, and erupts at every mark on the release.
class ImprisonedCurse final : public Skill {
public:
    ImprisonedCurse(Ref<FrameMonster> monster, Ptr<FrameMonsterSkillSql> skillSql, int weight)
        : Skill(monster, skillSql, weight) {
        const SkillArgs pieces(*this, "roleRadius_count");
        roleRadius = pieces.Float(0);
        count = pieces.Int(1);
        RequireOtherPoints(*this, 2);
    }

    float roleRadius = 0;
    int count = 0;
    std::vector<Vector3> posList;

protected:
    void OnCast() override {
        posList.clear();
        SceneEffect::Allocate(kCurseGlowOne)
            ->Play(otherTrans[0], otherTrans[0]->Position(), Vector3(0), Vector3(0), Vector3(1));
        SceneEffect::Allocate(kCurseGlowTwo)
            ->Play(otherTrans[1], otherTrans[1]->Position(), Vector3(0), Vector3(0), Vector3(1));
        const Ref<SceneObject> target = TargetTrans();
        if (!target) return;
        posList = MarkGroundAround(target->Position(), count, roleRadius, kMarkBelow, kCurseMark);
    }

    void OnRelease() override {
        Skill::OnRelease();
        for (auto mark = posList.rbegin(); mark != posList.rend(); ++mark) {
            MonsterSkillEffect::Allocate(releaseEffect, monster, this)
                ->Play(SkillTempRoot(), *mark, Vector3(0), Vector3(0), Vector3(1));
        }
        RemoveMarks();
    }

    void OnBreak() override {
        Skill::OnBreak();
        RemoveMarks();
    }

private:
    static void RemoveMarks() {
        IPoolableExtension::RecycleAllNamed<SceneEffect>(kCurseMark);
        IPoolableExtension::RecycleAllNamed<SceneEffect>(kCurseGlowTwo);
    }
};

/// A blow that imprisons the target with every `useSkillTimes`-th landed hit of its monster.
class ImprisonedMeleeSkill final : public MeleeSkill {
public:
    ImprisonedMeleeSkill(Ref<FrameMonster> monster, Ptr<FrameMonsterSkillSql> skillSql, int weight)
        : MeleeSkill(monster, skillSql, weight) {
        const SkillArgs pieces(*this, "useSkillTimes_imprisonId");
        useSkillTimes = pieces.Int(0);
        imprisonId = pieces.Int(1);
    }

    /// Counts a landed hit on the monster, which every such skill of it shares, and imprisons when it is due.
    void TryImprisoned() {
        const Ref<GameMonsterBattle> battle = monster->Battle.As<GameMonsterBattle>();
        const Ref<IDamagable> target = Target();
        if (!battle || !target) return;
        if (++battle->useMeleeSkillTimes < useSkillTimes) return;
        battle->useMeleeSkillTimes = 0;
        if (const Ref<IBuffer> buffer = target->buffer()) buffer->AddBuff(imprisonId, {monster});
    }

    int useSkillTimes = 0;
    int imprisonId = 0;

protected:
    void OnReleaseOut() override {
        MeleeSkill::OnReleaseOut();
        if (IsInDamageRange()) TryImprisoned();
    }
};

/// A bubble shot straight at the target.
class ImprisonedBubble final : public RemoteSkill_Line {
public:
    ImprisonedBubble(Ref<FrameMonster> monster, Ptr<FrameMonsterSkillSql> skillSql, int weight)
        : RemoteSkill_Line(monster, skillSql, weight) {
        const SkillArgs pieces(*this, "flySpeed");
        flySpeed = pieces.Float(0);
        RequirePositive(*this, flySpeed, "flySpeed");
    }
};

TORVEX_MONSTER_SKILL(ImprisonedCurse, Skill);
TORVEX_MONSTER_SKILL(ImprisonedMeleeSkill, MeleeSkill);
TORVEX_MONSTER_SKILL(ImprisonedBubble, RemoteSkill_Line);

}  // namespace Game
