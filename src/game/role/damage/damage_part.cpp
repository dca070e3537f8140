/*
 * Makes one collider of a monster a target and passes its hits on to that monster. Init ties the
 * zone to its owner and Reset makes it ready for use again. A hit is first recomputed for this
 * zone, then taken by the monster, and then taken off the zone's own health if it is a cover.
 * Death and a broken cover both hide the bound renderers and play the effect, but by separate
 * paths.
 */
#include "game/role/damage/damage_part.h"

#include "engine/core/reflection.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/renderer.h"
#include "framework/resources/effects/scene_effect.h"
#include "framework/resources/loading/object_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/monsters/frame_monster.h"
#include "game/role/damage/damage_info.h"

namespace Game {

TORVEX_TYPE(DamagePart, Component, part, partType, isWeak, bronkenEffect, bindRenders, bindColliders, percentage,
            isForce, _hurtEffectScale);

void DamagePart::Init(Ref<FrameMonster> owner) {
    monster = owner;
    collider = Owner().GetComponent<Collider>();
    rigidbody = Owner().GetComponent<RigidBody>();
    if (!bronkenEffectPosition) bronkenEffectPosition = Owner();
    canPuppet = true;
    // With 5000 health and the default 0.02, a cover holds 100. isActive is not touched here;
    // Reset sets it, and canHurt refuses hits while it is false.
    partHp = monster->RunData->maxHp * percentage;
}

void DamagePart::Reset() {
    canPuppet = true;
    // Reset may come before Init, when there is no monster to take the health from.
    if (monster) partHp = monster->RunData->maxHp * percentage;
    // OnDie switched this collider off.
    if (collider) collider->SetEnabled(true);
    ShowRender(true);
    Owner().SetActive(true);
    isActive = true;
}

void DamagePart::ShowRender(bool value) {
    for (const Ref<Renderer>& renderer : bindRenders) {
        renderer->SetEnabled(value);
    }
    for (const Ref<Collider>& bound : bindColliders) {
        bound->SetEnabled(value);
    }
}

Ref<IAgent> DamagePart::agent() const {
    return monster;
}

Ref<IBuffer> DamagePart::buffer() const {
    return monster;
}

const IDamageReduction* DamagePart::damageReduction() const {
    return monster ? &monster->RunData->finallyProperty : nullptr;
}

Ref<SceneObject> DamagePart::Trans() const {
    return Owner();
}

bool DamagePart::canHurt() const {
    return isActive && monster && !monster->State->ContainsState(MonsterState::Death) && monster->RunData->IsAlive();
}

Ref<SceneObject> DamagePart::adsorbTrans() const {
    return monster ? monster->View->MonoComponent->headTrans : nullptr;
}

void DamagePart::OnHurt(Ptr<DamageInfo> damageInfo) {
    if (!monster) return;
    const FrameMonsterState& state = *monster->State;
    if (state.ContainsState(MonsterState::Death) || state.ContainsState(MonsterState::SpecialDeath)) return;

    // Must come before DoHurt, so that the monster and the cover both lose the value worked out
    // for this zone. Kinds that don't override the call keep their value.
    damageInfo->ReCalculateDamage(CalculateDamageMode::RoleWeapon2MonsterDamagePart, {this});
    monster->Ctrl->DoHurt(damageInfo, this);
    OnPartHurt(*damageInfo);
    ++BattleMediation::hitMonsterCounts;
}

void DamagePart::OnPartHurt(const DamageInfo& hit) {
    if (partType != MonsterPartType::Cover) return;
    // A cover with 100 left that takes two hits of 60 goes to 40 and then to -20, and breaks on
    // the second.
    partHp -= hit.damageValue;
    if (partHp > 0) return;

    PlayBrokenEffectByCover();
    // The bound colliders go with the renderers, so they stop catching bullets once the cover is
    // gone.
    ShowRender(false);
    OnCoverDie();
}

void DamagePart::OnDie(Ref<DamagePart> damagePart) {
    // Only the zone that took the killing hit reacts; the others, and a death without a zone,
    // leave at once.
    if (damagePart.Get() != this) return;

    if (partType == MonsterPartType::Broken) {
        PlayBrokenEffect();
        ShowRender(false);
    }
    if (collider) collider->SetEnabled(false);
}

void DamagePart::PlayBrokenEffect() const {
    if (!bronkenEffect.empty()) {
        SceneEffect::Allocate(bronkenEffect)->Play(bronkenEffectPosition, Vector3(0), Vector3(0), Vector3(1));
    }
}

// The pieces stay where the cover was, while the monster moves on.
void DamagePart::PlayBrokenEffectByCover() const {
    if (!bronkenEffect.empty()) {
        SceneEffect::Allocate(bronkenEffect)
            ->Play(CommonSceneObjects::Instance().MTempMemoryTrans(), bronkenEffectPosition->Position(), Vector3(0),
                   Vector3(0), Vector3(1));
    }
}

}  // namespace Game
