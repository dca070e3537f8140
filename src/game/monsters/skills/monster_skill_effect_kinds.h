#pragma once

#include <string>
#include <vector>

#include "game/monsters/skills/monster_skill_effect.h"
#include "game/role/damage/damagable.h"

namespace Engine {
class Renderer;
class SphereCollider;
}  // namespace Engine

namespace Game {

/// An effect that can be shot down: it has health of its own, which its skill reads.
class ShootableSkillEffect : public MonsterSkillEffect, public IDamagable, public IAgent {
public:
    Ref<IAgent> agent() const override { return const_cast<ShootableSkillEffect*>(this); }
    AgentType agentType() const override { return AgentType::MonsterSkill; }
    Ref<IBuffer> buffer() const override { return nullptr; }
    const IDamageReduction* damageReduction() const override { return nullptr; }
    Ref<SceneObject> Trans() const override { return const_cast<SceneObject*>(&Owner()); }
    bool canHurt() const override { return true; }
    void OnExplosionHurt(Ptr<DamageInfo> damageInfo) override { OnHurt(damageInfo); }

    std::string flyTextPrefab = "ObjFlyText";
    float curHp = 0;
    float maxHp = 0;

protected:
    /// The hit's number over the effect, on the battle screen.
    void ShowDamageNumber(const Ptr<DamageInfo>& damageInfo);
};

/// A swallowed prey that the role can shoot free, with a health bar and a time bar over it.
class MonsterSkillEffectBeAttacked final : public ShootableSkillEffect {
public:
    void SetData(float value, float time);
    void OnHurt(Ptr<DamageInfo> damageInfo) override;

    void OnAllocate() override;
    void OnRecycled() override;
    void OnRemoved() override;

    std::string effectName;
    Ref<SceneObject> bloodTrans;
    Ref<SceneObject> processTrans;
    float stayTime = 0;

private:
    void HideBars() const;
};

/// A boss's shield, worn down by hits.
class MSE_Shield : public ShootableSkillEffect {
public:
    void SetData(float value) { curHp = maxHp = value; }
    void OnHurt(Ptr<DamageInfo> damageInfo) override;
    void OnAllocate() override;
};

class MSE_BelphegorShield final : public MSE_Shield {};

/// Flies along a direction at its speed, by itself.
class FlyingSkillEffect : public MonsterSkillEffect {
public:
    void Fly(Vector3 direction);

    void OnRecycled() override;
    void OnRemoved() override;
    void OnClear() override;

    float flySpeed = 0;
    float flyTime = 10;

private:
    TimerSlot flyTT_;
    Vector3 position_{0};
};

/// A shot of a dying monster's barrage; the role it touches gets its debuffs too.
class MonsterSkillEffectDeathBarrage final : public FlyingSkillEffect {
public:
    void SetData(float radius, float sp2);

    std::vector<int> debuff4Role;

protected:
    void OnCreated() override;
    void OnTriggerEnter(Collider& other) override;

private:
    Ref<SphereCollider> mCollider_;
};

class MSE_MammonBarrage final : public FlyingSkillEffect {
public:
    void SetData(float sp2) { flySpeed = sp2; }
};

/// Leaves a quagmire where it strikes.
class MonsterSkillEffectCorrosiveBomb final : public MonsterSkillEffect {
public:
    void InitData(float data1, float data2);

    std::string effectName;
    float quagmireRadius = 0;
    float quagmireTime = 0;

protected:
    void OnCreated() override;
    void OnTriggerEnter(Collider& other) override;

private:
    Ref<SphereCollider> mCollider_;
};

/// A falling star whose blast shows at its foot.
class MSE_BelphegorStar final : public MonsterSkillEffect {
public:
    void OnAllocate() override;

    float radius = 0.8f;

protected:
    void PlayBombEffect() override;
};

/// Ground that holds the role's buff while the role stands in it.
class MonsterSkillEffectQuagmire final : public MonsterSkillEffect {
public:
    void InitData(float data1, float data2);

    void OnRecycled() override;
    void OnRemoved() override;

protected:
    void OnCreated() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void RemoveRoleBuff() const;

    Ref<SphereCollider> mCollider_;
};

/// An area that goes off once, between its delay and 1.5 seconds after it was set up.
class MonsterSkillEffectDelayDamage final : public MonsterSkillEffect {
public:
    void InitData(float delay, float radius);

    void OnAllocate() override;
    void OnRecycled() override;
    void OnRemoved() override;
    void OnClear() override;

    float delayTime = 0;
    bool canHurt = false;

protected:
    void OnCreated() override;
    void OnTriggerEnter(Collider& other) override {}
    void OnTriggerStay(Collider& other) override;

private:
    void Disarm();

    Ref<SphereCollider> mCollider_;
    TimerSlot delayTimeTask_;
    TimerSlot aliveTT_;
};

/// A beam that hurts what it touches at once and again every `damageCD` seconds.
class MSE_LaserStrafing final : public MonsterSkillEffect {
public:
    void InitData(float damageTime, float cd);

    void OnRecycled() override;
    void OnRemoved() override;
    void OnClear() override;

    float damageCD = 0;

protected:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override { damageTT_.Stop(); }

private:
    void LaserHit(Ref<Collider> other);

    TimerSlot damageTT_;
};

/// A shot that stops against what it may not pass, and goes off there after a delay.
class MSE_Delay final : public MonsterSkillEffect {
public:
    void OnAllocate() override;
    void OnRecycled() override;
    void OnRemoved() override;
    void OnClear() override;

    LayerMask stopLayer;
    float delayTime = 0;
    Ref<Renderer> effectRender;

protected:
    void OnTriggerEnter(Collider& other) override;

private:
    void Contact(Collider& other);

    TimerSlot delayTT_;
    TimerSlot effectTT_;
    float pulse_ = 0;
};

/// A chain that strikes a share of the role's health where it lands.
class MSE_ImprisonedChains final : public MonsterSkillEffect {
public:
    void SetData(float percent, float value) {
        damagePercent = percent;
        forceValue = value;
    }

    float damagePercent = 0;
    float forceValue = 0;

protected:
    void OnTriggerEnter(Collider& other) override;
};

/// A boss core's shot of a fixed damage.
class MSE_MammonCoreAttack final : public MonsterSkillEffect {
public:
    void SetData(float value) { damageValue = value; }

    float damageValue = 0;

protected:
    void OnTriggerEnter(Collider& other) override;
};

/// A flame of a fan; a second flame on the role while the first one's buff lasts imprisons it.
class MSE_ShadowFlame final : public MonsterSkillEffect {
public:
    /// Shared by every flame of every monster.
    static inline bool haveHurt = false;

    void SetData(int id1, int id2) {
        imprisonBuffId = id1;
        secondBuffId = id2;
    }

    void OnRecycled() override;
    void OnRemoved() override;

    int imprisonBuffId = 0;
    int secondBuffId = 0;

protected:
    void OnTriggerEnter(Collider& other) override;

private:
    TimerSlot buffTT_;
};

}  // namespace Game
