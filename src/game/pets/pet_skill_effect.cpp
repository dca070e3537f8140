/*
 * Takes a pet's shot from the pool, places it, and ends it at its first hit or when its time is
 * up. Allocate gives it its maker, skill and damage, and Play sets its place and starts its
 * particles. After that the timer from OnAllocate and the trigger contact compete to recycle it,
 * so the contact stops the timer and clears `canTrigger` before it does anything else.
 */
#include "game/pets/pet_skill_effect.h"

#include "engine/animation/particle_system.h"
#include "engine/core/reflection.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "framework/resources/effects/scene_effect.h"
#include "framework/resources/loading/object_mgr.h"
#include "game/pets/battle_pet.h"
#include "game/pets/pet_skill.h"
#include "game/role/damage/damage_info.h"
#include "game/role/damage/damage_kinds.h"
#include "game/startup/audio_system.h"

namespace Game {

TORVEX_TYPE(PetSkillEffect, IPrefabPoolable, isBomb, effectBomb, bombSound, layerMask, aliveDuration, isMuzzle,
            muzzleEffectName);

Ref<PetSkillEffect> PetSkillEffect::Allocate(Ref<IDamageMaker> damageMaker, Ref<PetSkill> petSkill) {
    const Ref<PetSkillEffect> effect = PoolableUtil::AllocatePrefab<PetSkillEffect>(petSkill->effect);
    effect->damageMaker = damageMaker;
    // The damage is fixed at launch, so a later change to the skill's figure leaves this shot
    // alone; the damage type and subtype are read at the hit.
    effect->damage = petSkill->damage;
    effect->pet_ = damageMaker.As<BattlePet>();
    effect->petSkill_ = petSkill;
    return effect;
}

void PetSkillEffect::OnAllocate() {
    BeginLoan();
    timeTask.Start(aliveDuration, Bind(this, &PetSkillEffect::RecycleIfShown));
}

void PetSkillEffect::RecycleIfShown() {
    if (!isDestroyed()) RecycleSelf();
}

void PetSkillEffect::Play(Ref<SceneObject> parent, Vector3 pos, Vector3 localPos, Vector3 dir, Vector3 /*scale*/) {
    if (parent) Owner().SetParent(parent, Keep::World);
    Owner().SetPosition(pos);
    // The offset is added after the world position is set, so `localPos` counts along the parent's
    // axes, not the world's.
    Owner().SetLocalPosition(Owner().LocalPosition() + localPos);
    Owner().SetLocalEulerAngles(dir);
    for (const Ref<ParticleSystem>& system : particle) {
        if (system) system->Play();
    }
    if (isMuzzle) PlayMuzzleEffect();
}

void PetSkillEffect::OnTriggerEnter(Collider& other) {
    if (!isAlive_) return;
    if (isBomb) PlayBombEffect();
    MakeDamageOnTriggerEnter(other);
}

void PetSkillEffect::MakeDamageOnTriggerEnter(Collider& other) {
    if (!layerMask.Contains(other.Owner().Layer()) || !canTrigger) return;

    timeTask.Stop();
    // Cleared before OnHurt, so that a second collider touched by the same shot cannot hurt again.
    canTrigger = false;
    // A shot whose pet or skill is gone hurts nobody: the hit is priced by their figures, which went with them.
    const Ref<IDamagable> target = other.Owner().GetComponentInParent<IDamagable>();
    if (target && pet_ && petSkill_) {
        const Args record{pet_, petSkill_};
        target->OnHurt(DamageInfo::CreateDamageInfo<DamageInfo_PetSkill>(damageMaker, target, petSkill_->damageType,
                                                                         petSkill_->damageSubType, damage,
                                                                         Owner().Forward(), 0, record));
    }
    // Reached without a damage target too: a wall on the shot's layers ends it just the same.
    RecycleSelf();
}

void PetSkillEffect::PlayBombEffect() {
    if (effectBomb.empty()) return;
    const Ref<SceneEffect> bomb = SceneEffect::Allocate(effectBomb);
    bomb->Play(CommonSceneObjects::Instance().MTempMemoryTrans(), Owner().Position(), Vector3(0), Vector3(0),
               Vector3(1));
    if (!bombSound.empty()) AudioSystem::PlayAudio(bombSound, bomb->Owner().Position());
}

void PetSkillEffect::PlayMuzzleEffect() {
    if (muzzleEffectName.empty()) return;
    SceneEffect::Allocate(muzzleEffectName)
        ->Play(CommonSceneObjects::Instance().MTempMemoryTrans(), Owner().Position(), Vector3(0), Vector3(0),
               Vector3(1));
}

}  // namespace Game
