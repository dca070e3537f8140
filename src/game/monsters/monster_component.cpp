/*
 * Carries a monster's body through one life after another: it places the body, flashes and tints
 * its skin, and lets it collapse, dissolve and go back to the cache. OnCreated gathers the parts
 * below the object, Init ties them to a monster, and Reset and OnRecycle return the ragdoll and
 * rigid bodies to their living state. Death enters through OnDie, which hands the body to physics
 * and chains two timers whose end recycles the monster. The flag isHigh_ decides which of the two
 * renderer lists dissolves. The slot effectTT_ serves both the elemental tint and the short throw
 * of AddForceToUpForHell.
 */
#include "game/monsters/monster_component.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/animation/joint_solvers.h"
#include "engine/base/random.h"
#include "engine/core/clock.h"
#include "engine/navigation/nav_agent.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/renderer.h"
#include "framework/core/scene/perception.h"
#include "framework/core/time/time_task.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/cameras/environment_camera.h"
#include "game/battle/level/level_text.h"
#include "game/monsters/frame_monster.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_data_ctrl.h"
#include "game/role/battle_role_view_ctrl.h"

namespace Game {
namespace {

constexpr char kAlpha[] = "_Alpha";
constexpr char kFresnel[] = "_Fresnel_togle";
constexpr float kDissolveDelay = 1;
constexpr float kDissolveTime = 2;
constexpr float kFlashHigh = 0.4f;
constexpr float kFlashLow = 0.05f;
constexpr float kBlinkTime = 0.12f;
constexpr float kPushTime = 5;
constexpr float kHellPushTime = 0.1f;
/// A tint fades over the last share of its time.
constexpr float kTintFade = 0.4f;

// Several elements share one material value. For a type without a case the result is null, and
// SetMaterialEffect then keeps the name it already had.
const char* TintOf(ElementalDamage type) {
    switch (type) {
        case ElementalDamage::Flame:
        case ElementalDamage::Erode:
            return "_Fire_Alpha";
        case ElementalDamage::Corrosion:
        case ElementalDamage::Toxic:
            return "_Venom_Alpha";
        case ElementalDamage::Freezing:
            return "_Ice_Alpha";
        case ElementalDamage::Electric:
            return "_Lightning_Alpha";
    }
    return nullptr;
}

// Empty references in the list are skipped, so a gap does not stop the rest from getting the
// value.
void SetValue(const std::vector<Ref<Renderer>>& renderers, std::string_view name, float value) {
    for (const Ref<Renderer>& renderer : renderers) {
        if (renderer) renderer->OwnMaterial().SetFloat(name, value);
    }
}

// Switches the whole object that carries the renderer, so whatever else sits on that object goes
// with it.
void Show(const std::vector<Ref<Renderer>>& renderers, bool isShown) {
    for (const Ref<Renderer>& renderer : renderers) {
        if (renderer) renderer->Owner().SetActive(isShown);
    }
}

}  // namespace

void MonsterComponent::OnCreated() {
    meshAgent = Owner().GetComponent<NavAgent>();
    animator = Owner().GetComponentInChildren<Animator>(Search::IncludeInactive);
    ragdoll_ = Owner().GetComponentInChildren<Ragdoll>(Search::IncludeInactive);
    aimSolver_ = Owner().GetComponentInChildren<LookAtSolver>(Search::IncludeInactive);
    damageParts = Owner().GetComponentsInChildren<DamagePart>(Search::IncludeInactive);
    rigidbodies_.clear();
    for (const Ref<RigidBody>& body : Owner().GetComponentsInChildren<RigidBody>(Search::IncludeInactive)) {
        // The root's own body must stay out of the list, or ResetRigidBody would give it gravity
        // at death and Push would shove it.
        if (&body->Owner() != &Owner()) rigidbodies_.push_back(body);
    }
}

void MonsterComponent::Init(Ref<FrameMonster> monster) {
    Monster = monster;
    ResetRigidBody(false);
    SetLimp(false);
}

// Needs Init first, because the place and angle come from Monster. Dissolve and tint values are
// not touched here; Reset clears those.
void MonsterComponent::StartUp() {
    Monster->Move->Enable(false);
    Owner().SetActive(true);
    const FrameMonsterInfo& info = *Monster->MonsterInfo;
    Owner().SetPosition(LevelText::ToVector(info.pos));
    Owner().SetEulerAngles(LevelText::ToVector(info.angle));
    isHigh_ = false;
    for (const Ref<DamagePart>& part : damageParts) {
        part->Reset();
    }
    SetSkinMeshRenderShow(true);
    SetSkinMeshRenderHighShow(false);
}

void MonsterComponent::Reset() {
    Owner().SetActive(true);
    // Both dissolve timers stop before anything is restored. Left running, they would write over
    // the zeros set below and then recycle a monster that is back in use.
    delaySkinDissolveTT_.Stop();
    skinTimeTask_.Stop();
    const FrameMonsterInfo& info = *Monster->MonsterInfo;
    Owner().SetPosition(LevelText::ToVector(info.pos));
    Owner().SetEulerAngles(LevelText::ToVector(info.angle));
    for (const Ref<DamagePart>& part : damageParts) {
        part->Reset();
    }
    isHigh_ = false;
    SetSkinMeshRender(0);
    SetSkinMeshRenderHigh(0);
    SetSkinMeshRenderShow(true);
    SetSkinMeshRenderHighShow(false);
    SetLimp(false);
    ResetRigidBody(false);
    // This also stops the pulse, whose next tick would otherwise light the skin again.
    SetSkinMeshRenderEffectValue(0);
    SetMaterialEffect(0);
}

// Stopping the timers keeps a pending callback from reaching a monster that has been put away. The
// skin values stay as they are until Reset.
void MonsterComponent::OnRecycle() {
    ResetRigidBody(false);
    SetLimp(false);
    StopTimers();
    Owner().SetActive(false);
}

void MonsterComponent::StopTimers() {
    skinTimeTask_.Stop();
    skinEffectTT_.Stop();
    delaySkinDissolveTT_.Stop();
    gravityTT_.Stop();
    effectTT_.Stop();
}

void MonsterComponent::SetLimp(bool isLimp) {
    isStartPuppet_ = isLimp;
    SetPuppetState(isLimp ? PuppetState::Dead : PuppetState::Alive);
    SetPuppetMode(isLimp ? PuppetMode::Active : PuppetMode::Disabled);
    // Slump has worn the weights down while the body was dead. They go back to 1 here so that the
    // next death starts from a firm body.
    if (!isLimp && ragdoll_) {
        ragdoll_->pinWeight = 1;
        ragdoll_->muscleWeight = 1;
    }
}

// If several parts carry the same zone, the first in the list wins.
Ref<DamagePart> MonsterComponent::GetDamagePart(MonsterPart partType) const {
    for (const Ref<DamagePart>& part : damageParts) {
        if (part && part->part == partType) return part;
    }
    return nullptr;
}

bool MonsterComponent::isInView() const {
    return std::ranges::any_of(skinnedMeshRenderers,
                               [](const Ref<Renderer>& renderer) { return renderer && renderer->IsVisible(); });
}

bool MonsterComponent::IsInCameraView() const {
    const Ref<EnvironmentCamera> camera = BattleMediation::mainCamera;
    if (!camera || !camera->mainCamera()) return false;
    return TransformEx::IsInCameraView(&Owner(), *camera->mainCamera(), 0);
}

// The distance is taken in all three dimensions, so a difference in height counts too. The limit
// itself is still in range, and without a role the answer is false.
bool MonsterComponent::isInExecuteRange() const {
    const Ref<BattleRole> role = BattleMediation::role;
    if (!role || !role->ViewCtrl) return false;
    const float distance = glm::distance(Owner().Position(), role->ViewCtrl->Owner().Position());
    return distance <= role->DataCtrl->CurExecuteDistance;
}

void MonsterComponent::ShowBrokenEffect(Ref<DamagePart> damagePart) {
    for (const Ref<DamagePart>& part : damageParts) {
        if (part) part->OnDie(damagePart);
    }
}

// Setting isDeadOk_ lets a waiting AddForceToUpForHell throw this body. With the skin effect the
// monster is recycled 3 seconds after death, 1 of delay and 2 of dissolving; without it, at once.
void MonsterComponent::OnDie(Ref<DamagePart> damagePart) {
    isDeadOk_ = true;
    SetLimp(true);
    ResetRigidBody(true);
    if (!isDieSkinEffect) {
        Monster->Recycle2Cache();
        return;
    }
    delaySkinDissolveTT_.Start(kDissolveDelay, Bind(this, &MonsterComponent::Dissolve));
}

void MonsterComponent::Dissolve() {
    skinTimeTask_.Start(kDissolveTime, Bind(this, [this] { Monster->Recycle2Cache(); }))
        .AddRunningListener(Bind(this, [this](TimeTask& task) {
            const float share = task.CurrentPosition();
            // Asked anew on each tick, so a switch to the high renderers in mid-dissolve carries
            // on with them.
            if (isHigh_) {
                SetSkinMeshRenderHigh(share);
            } else {
                SetSkinMeshRender(share);
            }
        }));
}

// Skips the delay and the dissolve. It leaves isDeadOk_ alone, so this kind of death does not set
// off the throw in AddForceToUpForHell.
void MonsterComponent::JustDie() {
    SetLimp(true);
    ResetRigidBody(true);
    Monster->Recycle2Cache();
}

// Gravity and the kinematic flag are always set as opposites. Kinematic bodies ignore forces, so a
// living monster's limbs stay with its animation even when Push reaches them.
void MonsterComponent::ResetRigidBody(bool isDead) {
    for (const Ref<RigidBody>& body : rigidbodies_) {
        if (!body) continue;
        body->SetUseGravity(isDead);
        body->SetKinematic(!isDead);
    }
}

void MonsterComponent::SetPuppetMode(PuppetMode mode) {
    if (ragdoll_) ragdoll_->mode = mode;
}

void MonsterComponent::SetPuppetState(PuppetState state) {
    if (ragdoll_) ragdoll_->SetState(state);
}

void MonsterComponent::Push(Vector3 acceleration) {
    if (ragdoll_) ragdoll_->Push(acceleration);
    for (const Ref<RigidBody>& body : rigidbodies_) {
        // Multiplying by the mass gives light and heavy bodies the same acceleration: at 20, a
        // mass of 2 gets a force of 40 and a mass of 10 gets 200.
        if (body) body->AddForce(acceleration * body->Mass());
    }
}

void MonsterComponent::AddForceToUp() {
    // Twice gravity upwards, less the gravity that still pulls, leaves one gravity of lift. At
    // -9.81 the push is 19.62 and the body gains 9.81 each second for as long as the timer runs.
    gravityTT_.Start(kPushTime).AddRunningListener(Bind(this, [this](TimeTask&) { Push(-2.0f * Physics::Gravity()); }));
}

void MonsterComponent::AddForceToUpForHell() {
    const Ref<BattleRole> role = BattleMediation::role;
    if (!role || !role->ViewCtrl) return;

    Random& random = Random::Shared();
    Vector3 away = Normalized(Owner().Position() - role->ViewCtrl->centerTrans->Position());
    // A turn of at most 90 degrees to either side varies the throw without sending the body back
    // towards the role.
    away = Normalized(AngleAxis(random.Range(-90.0f, 90.0f), kUp) * away);
    const float force = random.Range(10.0f, 15.0f);
    // This timer only waits, for up to 5 seconds, until OnDie has marked the body as dead. The
    // direction and force are chosen now and copied into the callbacks, which run after this
    // method has returned.
    gravityTT_.Start(kPushTime).AddRunningListener(Bind(this, [this, away, force](TimeTask&) {
        if (!isDeadOk_) return;
        // Cleared before the throw starts, so one death gives one throw and later ticks do not
        // restart the inner timer.
        isDeadOk_ = false;
        effectTT_.Start(kHellPushTime).AddRunningListener(Bind(this, [this, away, force](TimeTask&) {
            // With a force of 10 the part along `away` is an acceleration of 100, which over 0.1
            // seconds gives a speed of about 10.
            Push(-force * Physics::Gravity() + force * 10 * away);
        }));
    }));
}

void MonsterComponent::SwitchSkinnedMeshRenderersHigh() {
    // Without replacements the usual renderers must stay on, or the monster would vanish.
    if (skinnedMeshRenderersHigh.empty()) return;

    isHigh_ = true;
    SetSkinMeshRenderShow(false);
    SetSkinMeshRenderHighShow(true);
}

void MonsterComponent::SetSkinMeshRenderShow(bool isShown) {
    Show(skinnedMeshRenderers, isShown);
}

void MonsterComponent::SetSkinMeshRenderHighShow(bool isShown) {
    Show(skinnedMeshRenderersHigh, isShown);
}

void MonsterComponent::SetSkinMeshRender(float alpha) {
    SetValue(skinnedMeshRenderers, kAlpha, alpha);
}

void MonsterComponent::SetSkinMeshRenderHigh(float alpha) {
    SetValue(skinnedMeshRenderersHigh, kAlpha, alpha);
}

void MonsterComponent::SetSkinMeshRenderEffect(float effectTime) {
    // The callback outlives this call, so the level and its direction live on the heap and the
    // listener shares them from tick to tick.
    auto value = std::make_shared<std::pair<float, bool>>(0.0f, true);
    skinEffectTT_.Start(effectTime, Bind(this, [this] { SetSkinMeshRenderEffectValue(0); }))
        .AddRunningListener(Bind(this, [this, value](TimeTask&) {
            auto& [flash, isRising] = *value;
            const float step = Clock::DeltaTime();
            if (isRising) {
                flash += step;
                // The pulse is a triangle wave that moves by 1 a second: 0.4 seconds from 0 up to
                // 0.4, then 0.35 down to 0.05 and 0.35 up again. Clamping at both ends keeps a
                // long frame from overshooting.
                if (flash >= kFlashHigh) flash = kFlashHigh, isRising = false;
            } else {
                flash -= step;
                if (flash <= kFlashLow) flash = kFlashLow, isRising = true;
            }
            SetFlash(flash);
        }));
}

void MonsterComponent::SetSkinMeshRenderEffectValue(float value) {
    // The timer has to stop before the value is written, or its next tick would replace it.
    skinEffectTT_.Stop();
    SetFlash(value);
}

void MonsterComponent::FlashOnHit() {
    // Pulse and blink share a slot, so whichever is running finishes first. A second hit 0.05
    // seconds after the first does not lengthen the 0.12 second blink.
    if (skinEffectTT_.SecondsLeft() > 0) return;
    SetFlash(kFlashHigh);
    skinEffectTT_.Start(kBlinkTime, Bind(this, [this] { SetFlash(0); }));
}

void MonsterComponent::SetFlash(float value) {
    SetValue(skinnedMeshRenderers, kFresnel, value);
}

void MonsterComponent::SetMaterialEffect(ElementalDamage type, float time) {
    // Clears the old tint while materialAlpha_ still names it. After a change from fire to ice,
    // nothing here would reach the fire value any more.
    SetMaterialEffect(0);
    if (const char* tint = TintOf(type)) materialAlpha_ = tint;
    SetMaterialEffect(1);
    effectTT_.Start(time + 1, Bind(this, [this] { SetMaterialEffect(0); }))
        .AddRunningListener(Bind(this, [this](TimeTask& task) {
            const float left = task.LeftPercent();
            // With a `time` of 4 the timer runs for 5 seconds: full strength for 3, then a fade
            // over the last 2. When a share of 0.2 is left, the value is 0.5.
            if (left <= kTintFade) SetMaterialEffect(left / kTintFade);
        }));
}

// The name is empty until a first tint has been chosen, and then there is nothing to write. Both
// renderer lists get the value, so the glow survives a switch to the high ones.
void MonsterComponent::SetMaterialEffect(float value) {
    if (materialAlpha_.empty()) return;
    SetValue(skinnedMeshRenderers, materialAlpha_, value);
    SetValue(skinnedMeshRenderersHigh, materialAlpha_, value);
}

void MonsterComponent::AimTarget(Ref<SceneObject> target, Ref<SceneObject> point) {
    // The first target holds until StopIk clears it, so a skill may call this on every frame of
    // its cast.
    if (!aimSolver_ || aimSolver_->target) return;

    aimSolver_->SetEnabled(true);
    aimSolver_->target = target;
    aimSolver_->pointer = point;
}

void MonsterComponent::StopIk() {
    if (!aimSolver_) return;

    aimSolver_->SetEnabled(false);
    // AimTarget refuses a new target while one is set, so clearing it here is what allows the next
    // aim.
    aimSolver_->target = nullptr;
    aimSolver_->pointer = nullptr;
}

void MonsterComponent::OnFrame() {
    if (!isStartPuppet_ || !ragdoll_) return;
    // The fade is time multiplied by puppetTime: at 1 the pin weight falls from 1 to 0 in one
    // second, at 2 in half a second.
    ragdoll_->Slump(Clock::DeltaTime() * puppetTime);
}

}  // namespace Game
