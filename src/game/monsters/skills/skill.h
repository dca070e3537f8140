#pragma once

#include <string>
#include <vector>

#include "engine/animation/curve.h"
#include "engine/scene/scene_object.h"
#include "framework/core/time/timer_slot.h"
#include "game/battle/battle_listeners.h"
#include "game/data/enums/damage_enums.h"
#include "game/data/enums/monster_enums.h"

namespace Torvex {
class QueueNode;
class SceneEffect;
}  // namespace Torvex

namespace Game {

class FrameMonster;
class IDamagable;
struct FrameMonsterSkillSql;

/// A kind of skill is made by the class name in its row, so it declares itself with this.
#define TORVEX_MONSTER_SKILL(Class, Base) \
    TORVEX_TYPE(Class, Base);             \
    TORVEX_CONSTRUCTOR(Class, Ref<FrameMonster>, Ptr<FrameMonsterSkillSql>, int)

/// What the rest of the battle may ask of a monster's skill.
class ISkill {
public:
    virtual bool useCondition() = 0;
    virtual std::string castAnim() const = 0;
    virtual std::string releaseAnim() const = 0;
    virtual void Use() = 0;

protected:
    ~ISkill() = default;
};

/// One of a monster's skills. A use runs as a queue of phases, ready, cast, a cast delay, release, a release delay and
/// complete, and then the skill cools down. The kinds override the phase hooks; the hit itself comes with the release
/// clip's marked frame.
class Skill : public Object, public ISkill, public IBattleFlowExit, public IBattleFlowGameEnd {
public:
    /// Throws std::invalid_argument when the row's `range` lacks one of its three numbers.
    Skill(Ref<FrameMonster> monster, Ptr<FrameMonsterSkillSql> skillSql, int weight);

    std::string castAnim() const override { return castAnim_; }
    std::string releaseAnim() const override { return releaseAnim_; }
    std::string completeAnim() const { return completeAnim_; }
    /// Ready, and the target in range.
    bool useCondition() override;

    void Use() final;
    /// Runs the phases without the state and the flags that `Use` sets.
    void FoodKingUse();
    /// Interrupts the use: no `OnComplete`, and a cool-down.
    void Break();
    void EnterCD();
    /// Stops the use, the cool-down and every timer, and stops listening. The skill is not used again.
    virtual void Dispose();
    void Pause();
    void UnPause();

    bool CanTalk() const;
    std::string GetTalkContent() const;

    void OnBattleFlowGameEnd(BattleResult result) override { Break(); }
    void OnBattleFlowExit() override;

    /// Whether the current use is still under way; a fresh use replaces the queue.
    bool IsRunning() const { return static_cast<bool>(skillQueue); }

    Ref<FrameMonster> monster;
    int id = 0;
    SkillType type = SkillType::Melee;
    int weight = 0;
    std::string name;
    float cd = 0;
    float firstSkillCD = 0;
    float castTime = 0;
    float delayCastTime = 0;
    float rangeMin = 0;
    float rangeMax = 0;
    float rangeAngle = 0;
    float damageFac = 0;
    std::string damageRange;
    DamageType damageType = DamageType::None;
    std::string damageSubType;
    float damageDistance = 0;
    float damageAngle = 0;
    std::string args;
    float force = 0;
    std::string monsterTalk;
    std::string castEffect;
    std::string castAudio;
    std::string releaseAudio;
    std::string releaseEffect;
    Ref<SceneObject> castTrans;
    Ref<SceneObject> releaseTrans;
    std::vector<Ref<SceneObject>> otherTrans;
    std::vector<std::string> otherAudio;
    Curve speedCurve;
    Ref<QueueNode> skillQueue;
    bool canBreak = false;
    int buffId = 0;
    float attackSpeed = 0;
    bool cooling = false;
    /// From `Use` until `Complete` or `Break`.
    bool isUsingSelf = false;

protected:
    /// From the chest point, in distance and in angle.
    virtual bool IsInRange();
    /// The release clip's length, read at each use.
    virtual float ReleaseTime();
    /// Inside the hit distance and angle.
    bool IsInDamageRange() const;

    virtual void OnReady() {}
    virtual void OnCast();
    virtual void OnCasting(float process) {}
    virtual void OnRelease() {}
    virtual void OnReleasing(float process) {}
    virtual void OnReleaseOut() {}
    virtual void OnComplete() {}
    virtual void OnBreak();
    /// Hurts the monster's target directly.
    void MakeDamage();

    // What the kinds share.
    Ref<IDamagable> Target() const;
    /// The target's place; empty without a target.
    Ref<SceneObject> TargetTrans() const;
    /// The monster's body; empty once it is gone.
    Ref<SceneObject> MonsterTrans() const;
    /// The row's `args` split at "_".
    std::vector<std::string> ArgPieces() const;

    Ref<SceneEffect> castEffectObj;

private:
    void ReadConfig();
    void InitSkillQueue();
    void Ready() { OnReady(); }
    void Cast();
    void Casting(float process);
    void Release();
    void Releasing(float process) { OnReleasing(process); }
    void Complete();
    float AnimSpeed() const;
    void PlayAtMonster(const std::string& audio) const;
    void ShowCastEffect(float recycleDelay);
    void RecycleCastEffect();
    void OnSkillReleaseOut(Ref<FrameMonster> releasing);
    void StopListening();
    bool IsCurrentSkill() const;
    /// The distance and the level angle from the chest point to the target; false without either.
    bool MeasureTarget(float& distance, float& angle) const;

    std::string castAnim_;
    std::string releaseAnim_;
    std::string completeAnim_;
    float probability_ = 0;
    std::vector<std::string> arrStr_;
    TimerSlot delayCastTT_;
    TimerSlot cdTT_;
    std::uint64_t castEffectLoan_ = 0;
    bool isFirstUse_ = true;
    bool isListening_ = false;
};

}  // namespace Game
