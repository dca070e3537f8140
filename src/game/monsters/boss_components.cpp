/*
 * Gives several boss bodies their own reactions to the stages of a monster's life, on top of what
 * the shared component does. Death hides or starts things in `BeforeDie` and `OnDie`, and `Reset`
 * brings the body back for its next life. Because bodies are reused, a change made at death needs
 * its counterpart in `Reset`, and a running timer has to be stopped there or in `OnRecycle`.
 */
#include "game/monsters/boss_components.h"

#include "engine/core/reflection.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "framework/core/time/time_task.h"
#include "framework/resources/effects/scene_effect.h"
#include "game/monsters/monster_shadow.h"

namespace Game {
namespace {

/// The pause between Asmodeus's death and its melting, and the length of the melting.
constexpr float kMeltDelay = 3.5f;
// The timer's position goes into `_Alpha` unscaled, so with another length check that the position
// still ends at 1.
constexpr float kMeltTime = 1;

// Switches the whole object that carries the collider, so anything else on that object goes with
// it.
void ShowFireCollider(const Ref<CapsuleCollider>& collider, bool isShown) {
    if (collider) collider->Owner().SetActive(isShown);
}

}  // namespace

TORVEX_TYPE(FoodKingComponent, GameMonsterComponent, red, yellow, green, redNormal, yellowNormal, blueNormal, redLight,
            yellowLight, blueLight, barrageTrans, hideTrans, breakAniName, laughAniName);
TORVEX_TYPE(MountComponent, GameMonsterComponent);
TORVEX_TYPE(BelphegorComponent, GameMonsterComponent, idleEffectTrans);
TORVEX_TYPE(AsmodeusComponent, GameMonsterComponent, meshRenders, points);

// FoodKing

void FoodKingComponent::Reset() {
    GameMonsterComponent::Reset();
    if (hideTrans) hideTrans->SetActive(true);
}

void FoodKingComponent::BeforeDie() {
    // Its volumes and effects stay as they are until the death clip is half over.
    if (monsterShadow) monsterShadow->Hide();
}

void FoodKingComponent::OnDie(Ref<DamagePart>) {
    ShowFireCollider(fireCollider, false);
    // Hidden only now and not in `BeforeDie`, so that it stays visible through the first half of
    // the death clip; `Reset` shows it again.
    if (hideTrans) hideTrans->SetActive(false);
}

void FoodKingComponent::SetLight(SkillColor color) {
    Paint(color, true);
}

void FoodKingComponent::CanelLight(SkillColor color) {
    Paint(color, false);
}

// Swaps the whole material of one part and leaves the other two alone, so several parts can be lit
// at once. Lighting a part twice changes nothing, and one cancel is enough to put it out.
void FoodKingComponent::Paint(SkillColor color, bool isLit) const {
    switch (color) {
        case SkillColor::Red:
            if (red) red->material = isLit ? redLight : redNormal;
            break;
        case SkillColor::Yellow:
            if (yellow) yellow->material = isLit ? yellowLight : yellowNormal;
            break;
        case SkillColor::Green:
            if (green) green->material = isLit ? blueLight : blueNormal;
            break;
    }
}

// Mount

void MountComponent::Init(Ref<FrameMonster> monster) {
    GameMonsterComponent::Init(monster);
    // Its first life too, which begins without a reset.
    if (MonstercollisionWithPlayer) MonstercollisionWithPlayer->SetActive(false);
}

void MountComponent::Reset() {
    GameMonsterComponent::Reset();
    ShowFireCollider(fireCollider, true);
    if (MonstercollisionWithPlayer) MonstercollisionWithPlayer->SetActive(false);
    if (monsterShadow) monsterShadow->ReShow();
}

// Belphegor

void BelphegorComponent::OnIdle2() {
    if (!idleEffectTrans) return;
    SceneEffect::Allocate("Particle_BelphegorIdle2")
        ->Play(idleEffectTrans, idleEffectTrans->Position(), Vector3(0), Vector3(0), Vector3(1));
}

// Asmodeus

void AsmodeusComponent::BeforeDie() {
    GameMonsterComponent::BeforeDie();
    ShowOrHidePoints(false);
    // Two timers in a chain: nothing changes for the first 3.5 seconds, then the second timer
    // passes its position to the renderers until 4.5 seconds after this call.
    rongjieTT1_.Start(kMeltDelay, Bind(this, [this] {
                          rongjieTT2_.Start(kMeltTime).AddRunningListener(
                              Bind(this, [this](TimeTask& task) { SetMeshRender(task.CurrentPosition()); }));
                      }));
}

void AsmodeusComponent::SetMeshRender(float alpha) {
    for (const Ref<Renderer>& renderer : meshRenders) {
        if (renderer) renderer->OwnMaterial().SetFloat("_Alpha", alpha);
    }
}

void AsmodeusComponent::ShowOrHidePoints(bool show) {
    for (const Ref<SceneObject>& point : points) {
        if (point) point->SetActive(show);
    }
}

void AsmodeusComponent::Reset() {
    GameMonsterComponent::Reset();
    ShowOrHidePoints(true);
    SetMeshRender(0);
    StopMelting();
}

void AsmodeusComponent::OnRecycle() {
    GameMonsterComponent::OnRecycle();
    // Without this, a body that retires within those 4.5 seconds would go on melting in the cache,
    // or in its next life.
    StopMelting();
}

// Both have to stop: before the delay is over only the first is running, and afterwards only the
// second, which the first has started.
void AsmodeusComponent::StopMelting() {
    rongjieTT1_.Stop();
    rongjieTT2_.Stop();
}

}  // namespace Game
