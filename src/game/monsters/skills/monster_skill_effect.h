#pragma once

#include <string>
#include <vector>

#include "engine/animation/tween.h"
#include "engine/scene/layers.h"
#include "game/data/enums/damage_enums.h"
#include "game/monsters/skills/skill_shot.h"

namespace Engine {
class Collider;
class TrailRenderer;
class ParticleSystem;
class RigidBody;
}  // namespace Engine

namespace Game {

class FrameMonster;
class IDamagable;
class IDamageMaker;
class Skill;

/// What a monster's skill sends out: a shot, a flame, a bomb, an area on the ground. It carries the skill's damage,
/// hurts what its trigger touches or explodes there, and goes back to its pool when its life is over.
class MonsterSkillEffect : public SkillShot<MonsterSkillEffect> {
public:
    using RecycleCallback = Callback<void(const Args&)>;

    /// The effects that are out, of every monster.
    static const std::vector<Ref<MonsterSkillEffect>>& effectList() { return effectList_; }

    static Ref<MonsterSkillEffect> Allocate(std::string_view effectName, Ref<FrameMonster> damageMaker,
                                            Ref<Skill> skill, RecycleCallback onRecycle = nullptr, Args args = {});
    /// For an effect without a skill; the caller sets its damage afterwards.
    static Ref<MonsterSkillEffect> Allocate(std::string_view effectName, Ref<FrameMonster> damageMaker, int buff);

    /// Under `parent` at `pos`, shifted by `localPos`; `dir` is its local Euler angles, and the scale is the maker's.
    void Play(Ref<SceneObject> parent, Vector3 pos, Vector3 localPos, Vector3 dir, Vector3 scale);
    MonsterSkillEffect& SetAliveDuration(float duration);
    MonsterSkillEffect& AddSkillAliveListener(Action listener);
    void DOBezier(std::vector<Vector3> path, float step, float timer, Action onComplete);
    void DOBezier(std::vector<Vector3> path, float step, float timer, Action onUpdate, Action onComplete);
    /// At the pace of `ease`.
    void DOBezier(std::vector<Vector3> path, float step, float timer, Curve ease, Action onComplete);
    /// The callback gets the effect when it arrives.
    void DoMove(Vector3 end, float duration, Callback<void(MonsterSkillEffect&)> onArrived = nullptr);
    void DORotate(Vector3 endAngles, float duration, Callback<void(MonsterSkillEffect&)> onTurned = nullptr);
    /// Faces where it is going for `flyTime` seconds.
    void SetEffectDirection(float flyTime);

    // Set on the template.
    bool isRecycleOnDamage = true;
    bool isBomb = false;
    std::string effectBomb;
    std::string bombSound;
    LayerMask layerMask = LayerMask::All();
    float aliveDuration = 5;
    DamageType damageType = DamageType::None;
    std::string damageSubType;
    bool isMuzzle = false;
    std::string muzzleEffectName;

    float damage = 0;
    float force = 0;
    Ref<FrameMonster> damageMaker;
    Ref<Skill> skill;
    int buffId = 0;
    float effectScale = 1;
    float bombDamageDis = 0;
    Args args;

    void OnAllocate() override;
    void OnRecycled() override;
    void OnRemoved() override;
    void OnClear() override;

protected:
    void OnTriggerEnter(Collider& other) override;

    virtual void MakeDamageOnTriggerEnter(Collider& other);
    virtual void MakeDamageOnBomb();
    virtual void PlayBombEffect();
    void PlayMuzzleEffect();
    /// The damage target on the collider's object or above it.
    static Ref<IDamagable> FindDamagable(Collider& other);
    /// A shot whose maker is gone hurts nobody: its hits are the maker's, priced by the maker's figures.
    bool IsMakerGone() const { return !damageMaker; }
    /// Hurts with the skill's record, unless the maker is gone.
    void Hurt(Ref<IDamagable> target);
    /// Hurts with a record of that value as it is, unless the maker is gone.
    void HurtBy(Ref<IDamagable> target, float value, float push, const Args& record = {});
    /// Gives the skill's buff to the maker's current target, whoever was struck.
    void AddBuffToTarget() const;

    TimerSlot dirTT;
    Ref<TrailRenderer> trailRenderer;
    /// As the template has it; the maker's scale widens it.
    float trailStartWidth = 0;

private:
    void StopTimers();
    void RecycleIfShown();
    void Face(Vector3 direction);
    void ApplyTrailWidth() const;

    static inline std::vector<Ref<MonsterSkillEffect>> effectList_;

    Action onSkillAlive_;
    RecycleCallback onRecycle_;
    Ptr<Tween> tweener_;
    Vector3 lastPos_{0};
    int headingLeft_ = 0;
};

}  // namespace Game
