#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/layers.h"
#include "game/monsters/skills/skill_shot.h"

namespace Engine {
class Collider;
class ParticleSystem;
class RigidBody;
}  // namespace Engine

namespace Game {

class BattlePet;
class IDamageMaker;
class PetSkill;

/// The shot of a pet's ranged skill. It carries the skill's damage, hurts the first damage target that its trigger
/// touches on its layers, and goes back to its pool at that first hit or when its life is over.
class PetSkillEffect : public SkillShot<PetSkillEffect> {
public:
    /// A rested shot of the template that the skill's `effect` names.
    static Ref<PetSkillEffect> Allocate(Ref<IDamageMaker> damageMaker, Ref<PetSkill> petSkill);

    /// Under `parent` at `pos`, shifted by `localPos`, with `dir` as its local Euler angles. The scale is not applied.
    void Play(Ref<SceneObject> parent, Vector3 pos, Vector3 localPos, Vector3 dir, Vector3 scale);

    /// The maker when it is a battle pet.
    const Ref<BattlePet>& pet() const { return pet_; }
    const Ref<PetSkill>& petSkill() const { return petSkill_; }

    // Set on the template.
    bool isBomb = false;
    std::string effectBomb;
    std::string bombSound;
    LayerMask layerMask = LayerMask::All();
    float aliveDuration = 5;
    bool isMuzzle = false;
    std::string muzzleEffectName;

    float damage = 0;
    Ref<IDamageMaker> damageMaker;

    void OnAllocate() override;

protected:
    void OnTriggerEnter(Collider& other) override;

    void MakeDamageOnTriggerEnter(Collider& other);
    void PlayBombEffect();
    void PlayMuzzleEffect();

private:
    void RecycleIfShown();

    Ref<BattlePet> pet_;
    Ref<PetSkill> petSkill_;
};

}  // namespace Game
