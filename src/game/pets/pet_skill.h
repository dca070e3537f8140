#pragma once

#include <functional>
#include <string>

#include "engine/core/routine.h"
#include "engine/scene/scene_object.h"
#include "framework/core/time/timer_slot.h"
#include "game/data/enums/damage_enums.h"
#include "game/namespace.h"

namespace Torvex {
class QueueNode;
class CoroutineModel;
}  // namespace Torvex

namespace Game {

class BattleNpcPet;
class BattlePet;
class FrameMonster;
class PetSkillEffect;
struct LevelInfo;
struct PetSkillData;

/// A battle pet's one skill. A use runs ready, release, a delay as long as the skill's clip and completion, then cools
/// for `cd` seconds; the work is done at the clip's release frame.
class PetSkill : public Object {
public:
    PetSkill(Ptr<PetSkillData> row, Ref<BattlePet> owner);
    ~PetSkill() override;

    void ReInit(const Ptr<LevelInfo>& level);
    void Pause();
    void UnPause();
    virtual void Dispose();

    virtual bool useCondition() const;
    virtual bool IsInRange() const;
    virtual float ReleaseTime() const;
    virtual void Use();
    virtual void AddBuff(const Args& args);
    virtual bool isAddBuff() const;

    std::string name;
    std::string icon;
    float cd = 0;
    float damage = 0;
    DamageType damageType = DamageType::None;
    std::string damageSubType;
    std::string args;
    std::string anim;
    std::string effect;
    int buffId = 0;
    float damageFac = 0;
    bool cooling = false;
    float rangeMin = 0;
    float rangeMax = 0;
    float rangeAngle = 0;
    float minDamageDistance = 0;
    float maxDamageDistance = 0;
    float damageAngle = 0;
    bool canAddBuff = false;
    Ref<BattlePet> pet;

protected:
    virtual void OnReady() {}
    virtual void OnRelease() {}
    virtual void OnReleasing(float process) {}
    virtual void OnReleaseOut() {}
    virtual void OnComplete() {}
    virtual void OnSkillReleaseOut();

    /// Copies the row without the pet's figures and listens to nothing: the allied pet's kinds.
    explicit PetSkill(const PetSkillData& row);
    /// Runs one use's timeline: ready, release, the delay of `ReleaseTime` and completion, then the cool-down.
    void RunQueue();

    /// The distance from the pet to its target, less the target's girth; none without a target.
    float DistanceToTarget() const;
    Ref<SceneObject> PetTrans() const;
    void PlayAtPet(const std::string& audio) const;
    /// Plays the clip `anim` on `view`, and holds the pet there while the clip lasts: `hold` stops its behaviour and
    /// movement, and both go on again in the view that `viewOf` then gives, unless that is gone.
    template <class View>
    void PlayHolding(View& view, const std::function<void(View&)>& hold, std::function<Ref<View>()> viewOf);

    Ptr<QueueNode> skillQueue;
    TimerSlot useSkillTT;
    TimerSlot coolTT;

private:
    void ReadRow(const PetSkillData& row);
    void OnPetSkillReleaseOut(Ref<BattlePet> releasing);
    void StartCooling();

    bool isListening_ = false;
};

/// Strikes the target in front of the pet.
class PetMeleeSkill : public PetSkill {
public:
    using PetSkill::PetSkill;

protected:
    void OnSkillReleaseOut() override;
};

class PetSkill1 final : public PetMeleeSkill {
public:
    using PetMeleeSkill::PetMeleeSkill;
};

/// Shoots at `flySpeed` units a second.
class PetRemoteSkill : public PetSkill {
public:
    PetRemoteSkill(Ptr<PetSkillData> row, Ref<BattlePet> owner);

    float flySpeed = 0;

protected:
    /// Sends a shot out from the pet's skill point and gives the point it aims at: the target's chest, or its place.
    /// Null, with `aim` untouched, without a target's model or a shot.
    Ref<PetSkillEffect> Launch(Vector3& aim);
};

/// A shot that keeps the direction it had at the release frame.
class PetRemoteSkill_Line : public PetRemoteSkill {
public:
    using PetRemoteSkill::PetRemoteSkill;
    void Dispose() override;

    Vector3 targetPos{0};

protected:
    void OnReleasing(float process) override;
    void OnSkillReleaseOut() override;
    /// The shot that went out, for the kinds that add their own flash to it.
    virtual void OnFired() {}

private:
    Routine Fly(Ref<PetSkillEffect> shot);

    Ptr<CoroutineModel> flight_;
};

/// Harry's fireball, with a glow that gathers in its hand.
class PetSkill3 final : public PetRemoteSkill_Line {
public:
    using PetRemoteSkill_Line::PetRemoteSkill_Line;
    void Dispose() override;

protected:
    void OnRelease() override;
};

/// Troy's shot, with a muzzle flash.
class PetSkill4 final : public PetRemoteSkill_Line {
public:
    using PetRemoteSkill_Line::PetRemoteSkill_Line;
    void Dispose() override;

protected:
    void OnFired() override;
};

/// A lob along a curve that rises with the distance.
class PetRemoteSkill_Parabola : public PetRemoteSkill {
public:
    using PetRemoteSkill::PetRemoteSkill;

    float height = 2;
    float process = 0.3f;

protected:
    void OnSkillReleaseOut() override;
};

class PetSkill2 final : public PetRemoteSkill_Parabola {
public:
    using PetRemoteSkill_Parabola::PetRemoteSkill_Parabola;
};

class PetBuffSkill final : public PetSkill {
public:
    using PetSkill::PetSkill;
};

/// Heals the owner.
class PetSkillHeal final : public PetSkill {
public:
    PetSkillHeal(Ptr<PetSkillData> row, Ref<BattlePet> owner);
    bool useCondition() const override;
    bool IsInRange() const override;
    void AddBuff(const Args& args) override;
    void Dispose() override;

    int addHP = 0;

protected:
    void OnRelease() override;
    void OnSkillReleaseOut() override;

private:
    TimerSlot delayTT;
};

/// Heals the player's role only.
class PetSkillNealon final : public PetSkill {
public:
    PetSkillNealon(Ptr<PetSkillData> row, Ref<BattlePet> owner);
    bool useCondition() const override;
    bool IsInRange() const override;
    void AddBuff(const Args& args) override;
    void Dispose() override;

    int addHP = 0;

protected:
    void OnSkillReleaseOut() override;
};

/// The skill of the allied soldier's pet: the row's own damage and cool-down, no sounds, no buff, and no sight test.
class NpcPetSkill : public PetSkill {
public:
    NpcPetSkill(Ptr<PetSkillData> row, Ref<BattleNpcPet> owner);
    ~NpcPetSkill() override;

    void Dispose() override;
    bool useCondition() const override;
    bool IsInRange() const override;
    float ReleaseTime() const override;
    void Use() override;
    bool isAddBuff() const override { return false; }

    Ref<BattleNpcPet> npcPet;

protected:
    void OnSkillReleaseOut() override;
    /// From the allied pet to its target, less the target's girth.
    float NpcDistanceToTarget() const;

private:
    void StopListening();

    bool isNpcListening_ = false;
};

/// Strikes the target in front of the allied pet.
class NpcPetMeleeSkill : public NpcPetSkill {
public:
    using NpcPetSkill::NpcPetSkill;

protected:
    void OnSkillReleaseOut() override;
};

class NpcPetSkill1 final : public NpcPetMeleeSkill {
public:
    using NpcPetMeleeSkill::NpcPetMeleeSkill;
};

}  // namespace Game
