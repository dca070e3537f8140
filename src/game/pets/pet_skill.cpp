/*
 * Runs the skills of battle pets: whether one may be used now, how its steps are timed, and what
 * reaches the target. Use() starts a queue that plays out the clip and then begins the cool-down,
 * while the strike, shot, heal or buff waits for a release event from EventCenter, handled in
 * OnSkillReleaseOut(). The subclasses differ mainly in how they measure range and in what they do
 * on that event. Dispose() ends the timers, the queue and the listening; ReInit() clears the
 * cool-down but leaves the skill listening for its next use.
 */
#include "game/pets/pet_skill.h"

#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/core/reflection.h"
#include "engine/physics/collider.h"
#include "framework/core/actions/node.h"
#include "framework/core/actions/node_action.h"
#include "framework/core/events/event_center.h"
#include "framework/core/geometry/math_util.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/scene/flight.h"
#include "framework/core/tasks/coroutine_mgr.h"
#include "framework/core/tasks/coroutine_model.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_task.h"
#include "framework/core/time/time_util.h"
#include "framework/resources/effects/scene_effect.h"
#include "framework/resources/loading/object_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/data/config/pet_data.h"
#include "game/data/event_id.h"
#include "game/modes/pvp/pvp_role.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/game_monster_component.h"
#include "game/pets/battle_npc.h"
#include "game/pets/battle_npc_view.h"
#include "game/pets/battle_pet.h"
#include "game/pets/battle_pet_view.h"
#include "game/pets/pet_skill_effect.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_data_ctrl.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/role/damage/damage_info.h"
#include "game/role/damage/damage_kinds.h"
#include "game/role/damage/damage_part.h"
#include "game/startup/audio_system.h"

namespace Game {

// Registers a type together with the constructor that takes a row and a BattlePet. A skill for
// player-style pets needs both, with exactly this parameter list; the bases that get TORVEX_TYPE
// alone have no constructor registered here.
#define TORVEX_PET_SKILL(Class, Base) \
    TORVEX_TYPE(Class, Base);         \
    TORVEX_CONSTRUCTOR(Class, Ptr<PetSkillData>, Ref<BattlePet>)

TORVEX_TYPE(PetSkill, Object);
TORVEX_PET_SKILL(PetMeleeSkill, PetSkill);
TORVEX_PET_SKILL(PetSkill1, PetMeleeSkill);
TORVEX_TYPE(PetRemoteSkill, PetSkill);
TORVEX_TYPE(PetRemoteSkill_Line, PetRemoteSkill);
TORVEX_PET_SKILL(PetSkill3, PetRemoteSkill_Line);
TORVEX_PET_SKILL(PetSkill4, PetRemoteSkill_Line);
TORVEX_TYPE(PetRemoteSkill_Parabola, PetRemoteSkill);
TORVEX_PET_SKILL(PetSkill2, PetRemoteSkill_Parabola);
TORVEX_PET_SKILL(PetBuffSkill, PetSkill);
TORVEX_PET_SKILL(PetSkillHeal, PetSkill);
TORVEX_PET_SKILL(PetSkillNealon, PetSkill);
TORVEX_TYPE(NpcPetSkill, PetSkill);
TORVEX_TYPE(NpcPetMeleeSkill, NpcPetSkill);
TORVEX_TYPE(NpcPetSkill1, NpcPetMeleeSkill);
// These take a BattleNpcPet as their owner, so the macro above, which is fixed to BattlePet, does
// not fit them.
TORVEX_CONSTRUCTOR(NpcPetSkill, Ptr<PetSkillData>, Ref<BattleNpcPet>);
TORVEX_CONSTRUCTOR(NpcPetMeleeSkill, Ptr<PetSkillData>, Ref<BattleNpcPet>);
TORVEX_CONSTRUCTOR(NpcPetSkill1, Ptr<PetSkillData>, Ref<BattleNpcPet>);

namespace {

constexpr float kNoSightDistance = 2;
// Weight against the buff in isAddBuff(): a support factor equal to this number gives an even
// chance.
constexpr float kBuffOdds = 800;
constexpr float kHealHandsDelay = 0.4f;
constexpr float kParabolaStep = 0.02f;
constexpr float kHeadingPeriod = 0.1f;

// Parts that the text leaves out stay 0.
struct Range {
    float min = 0;
    float max = 0;
    float angle = 0;
};

// Reads "min_max_angle": "1_5_90" gives min 1, max 5 and angle 90, while "3" gives min 3 and
// leaves max and angle at 0.
Range ReadRange(const std::string& text) {
    const std::vector<std::string> parts = Split(text, "_");
    Range range;
    if (parts.size() > 0) range.min = TypeCastEx::ToFloat(parts[0]);
    if (parts.size() > 1) range.max = TypeCastEx::ToFloat(parts[1]);
    if (parts.size() > 2) range.angle = TypeCastEx::ToFloat(parts[2]);
    return range;
}

// Radius of the monster's fire collider, which callers subtract from a centre distance to measure
// to its edge; 0 when it has no view, component or collider, so the distance then runs to the
// centre.
float FireRadius(const FrameMonster& monster) {
    const Ref<GameMonsterComponent> component =
        monster.View ? monster.View->MonoComponent.As<GameMonsterComponent>() : nullptr;
    return component && component->fireCollider ? component->fireCollider->Radius() : 0;
}

// A distance of 0 or less means that the pet stands inside the target's collider, and it passes
// even when min is above 0. With centres 1.5 apart and a radius of 2 the distance is -0.5, in
// range for a min of 1.
bool InUseRange(float distance, float min, float max) {
    return distance <= 0 || (min <= distance && distance <= max);
}

// Angle in degrees between the object's forward and the target, with the target's height
// difference dropped. A target straight above or below leaves no direction to normalize and counts
// as dead ahead.
float FlatAngle(const SceneObject& from, Vector3 to) {
    Vector3 direction = to - from.Position();
    direction.y = 0;
    if (glm::length(direction) < 0.00001f) return 0;
    // Rounding can push the dot product of two unit vectors slightly past 1, for which acos
    // returns NaN; the clamp prevents that.
    return glm::degrees(std::acos(glm::clamp(glm::dot(glm::normalize(direction), from.Forward()), -1.0f, 1.0f)));
}

void PlayEffectUnder(const std::string& name, const Ref<SceneObject>& parent) {
    if (!parent) return;
    SceneEffect::Allocate(name)->Play(parent, parent->Position(), Vector3(0), Vector3(0), Vector3(1));
}

void RecycleAll(const std::string& name) {
    for (const Ref<SceneEffect>& effect : PoolableUtil::GetPoolList<SceneEffect>(name)) {
        if (effect) effect->RecycleSelf();
    }
}

/// Whether a strike from `from` reaches the target: alive, within half the angle ahead and within the reach.
bool InDamageRange(const SceneObject& from, const Ptr<FrameMonster>& target, float angle, float reach) {
    if (!target || !target->View || !target->State) return false;
    if (target->State->ContainsState(MonsterState::Recycled) || target->State->ContainsState(MonsterState::Death))
        return false;
    // The angle is the whole cone, so 90 reaches less than 45 degrees to either side; exactly 45
    // misses.
    if (FlatAngle(from, target->location()->Position()) >= angle / 2) return false;
    // Measured to the collider's edge: with a reach of 3 and a radius of 1, a target whose centre
    // is 4 away is still hit.
    return reach >= glm::distance(from.Position(), target->location()->Position()) - FireRadius(*target);
}

bool IsRoleOwner(const Ref<IBattlePetOwner>& owner) {
    return owner && owner == Ref<IBattlePetOwner>(BattleMediation::role);
}

// Does nothing for a dead role, so a heal cannot raise it.
void HealRole(int addHP) {
    const Ref<BattleRole> role = BattleMediation::role;
    if (role && role->isAlive() && role->DataCtrl) role->DataCtrl->AddHpByValue(static_cast<float>(addHP), true);
}

}  // namespace

// PetSkill

PetSkill::PetSkill(Ptr<PetSkillData> row, Ref<BattlePet> owner) : pet(owner) {
    const PetSkillData& data = *row;
    ReadRow(data);
    const PetChangableProperty* figures = pet && pet->curBattlePet ? &pet->curBattlePet->petProperty : nullptr;
    // A reduction of 0.2 turns a cool-down of 10 into 8.
    cd = data.cd * (1 - (figures ? figures->skillCDReduction : 0));
    // The row supplies only the factor: pet damage 500 with a factor of 1.5 gives 750, and a pet
    // without figures deals 0.
    damage = (figures ? figures->damage : 0) * damageFac;
    EventCenter::AddListener(EventType::Battle, EventID::PetSkillReleaseOut,
                             Bind(this, &PetSkill::OnPetSkillReleaseOut));
    isListening_ = true;
}

// Used by the NPC skills: takes cool-down and damage from the row unscaled, leaves `pet` empty and
// does not subscribe to PetSkillReleaseOut.
PetSkill::PetSkill(const PetSkillData& row) {
    ReadRow(row);
    cd = row.cd;
    damage = row.damage;
}

void PetSkill::ReadRow(const PetSkillData& data) {
    name = data.name;
    icon = data.icon;
    damageType = data.damageType;
    damageSubType = data.damageSubType;
    args = data.args;
    anim = data.anim;
    effect = data.effect;
    buffId = data.buffId;
    damageFac = data.damageFac;
    const Range use = ReadRange(data.usingRange);
    rangeMin = use.min;
    rangeMax = use.max;
    rangeAngle = use.angle;
    // An empty range or "0" leaves the damage fields at their initial values instead of
    // overwriting them.
    if (!data.damageRange.empty() && data.damageRange != "0") {
        const Range hurt = ReadRange(data.damageRange);
        minDamageDistance = hurt.min;
        maxDamageDistance = hurt.max;
        damageAngle = hurt.angle;
    }
}

// Covers a skill that is destroyed without Dispose(); the flag keeps the listener from being
// removed twice.
PetSkill::~PetSkill() {
    if (isListening_) {
        EventCenter::RemoveListener(EventType::Battle, EventID::PetSkillReleaseOut,
                                    Bind(this, &PetSkill::OnPetSkillReleaseOut));
    }
}

// Makes the skill ready for use again. Unlike Dispose(), it keeps the release listener, without
// which a later use would play its clip but have no effect.
void PetSkill::ReInit(const Ptr<LevelInfo>&) {
    cooling = false;
    coolTT.Stop();
    useSkillTT.Stop();
}

void PetSkill::Pause() {
    if (skillQueue) skillQueue->Pause();
}

void PetSkill::UnPause() {
    if (skillQueue) skillQueue->UnPause();
}

void PetSkill::Dispose() {
    cooling = false;
    coolTT.Stop();
    if (isListening_) {
        isListening_ = false;
        EventCenter::RemoveListener(EventType::Battle, EventID::PetSkillReleaseOut,
                                    Bind(this, &PetSkill::OnPetSkillReleaseOut));
    }
    useSkillTT.Stop();
    // The field is emptied before the queue is disposed, so Pause(), UnPause() or a second
    // Dispose() no longer finds the old queue.
    if (const Ptr<QueueNode> queue = std::exchange(skillQueue, nullptr)) queue->Dispose();
}

// Null without a pet or a view, so a non-null result also proves that pet->petView is set;
// IsInRange() relies on this.
Ref<SceneObject> PetSkill::PetTrans() const {
    return pet && pet->petView ? Ref<SceneObject>(&pet->petView->Owner()) : nullptr;
}

bool PetSkill::useCondition() const {
    if (cooling || !pet || !pet->targetMonster) return false;
    return IsInRange();
}

// Callers must have checked the pet, its target and PetTrans() first, since all three are
// dereferenced here. The result is negative inside the target's collider.
float PetSkill::DistanceToTarget() const {
    const FrameMonster& target = *pet->targetMonster;
    return glm::distance(PetTrans()->Position(), target.location()->Position()) - FireRadius(target);
}

bool PetSkill::IsInRange() const {
    if (!pet || !pet->targetMonster || !PetTrans()) return false;
    const float distance = DistanceToTarget();
    if (!InUseRange(distance, rangeMin, rangeMax)) return false;
    // Line of sight matters only beyond kNoSightDistance; a target at 1.5 is accepted without
    // asking the view.
    return distance <= kNoSightDistance || pet->petView->CanSeeTarget();
}

float PetSkill::ReleaseTime() const {
    return pet && pet->petView ? pet->petView->GetLengthByName(anim) : 0;
}

// Steps in order: ready, release, a wait for the clip's length during which OnReleasing applies,
// then completion and cool-down. As cooling starts only after the clip, a clip of 1.2 seconds and
// a cool-down of 8 end 9.2 seconds after use.
void PetSkill::RunQueue() {
    // A clip of no length and a cool-down of none end at once rather than never.
    const Ptr<QueueNode> queue = ActionExecuter::QueueNode();
    queue->Append(CustomAction::Allocate(Bind(this, &PetSkill::OnReady)))
        .Append(CustomAction::Allocate(Bind(this, &PetSkill::OnRelease)))
        .Append(DelayAction::Allocate(ReleaseTime(), Bind(this, &PetSkill::OnReleasing)))
        .Append(CustomAction::Allocate(Bind(this, [this] {
            OnComplete();
            StartCooling();
        })));
    skillQueue = queue;
    queue->Run();
    // Rearms the buff for this use; OnSkillReleaseOut() clears it once the buff has been granted.
    canAddBuff = true;
}

template <class View>
void PetSkill::PlayHolding(View& view, const std::function<void(View&)>& hold, std::function<Ref<View>()> viewOf) {
    const float length = view.Play(anim);
    hold(view);
    const auto resume = Bind(this, [viewOf = std::move(viewOf)] {
        const Ref<View> held = viewOf();
        if (!held) return;
        held->UnPauseBT();
        held->UnPauseMove();
    });
    // A clip without length would leave nothing to time, so the hold is released at once.
    if (length <= 0) return resume();
    useSkillTT.Start(length, resume);
}

void PetSkill::Use() {
    RunQueue();
    if (!pet || !pet->petView) return;
    PlayHolding<BattlePetView>(
        *pet->petView,
        [this](BattlePetView& view) {
            PlayAtPet(view.skillAudioName);
            view.PauseBT();
            view.PauseMove(false);
        },
        [this] { return pet ? pet->petView : nullptr; });
}

void PetSkill::StartCooling() {
    // Without a cool-down the skill stays usable; setting `cooling` here would rely on a timer of
    // no length to clear it.
    if (cd <= 0) return;
    cooling = true;
    coolTT.Start(cd, Bind(this, [this] { cooling = false; }));
}

void PetSkill::PlayAtPet(const std::string& audio) const {
    if (audio.empty()) return;
    if (const Ref<SceneObject> at = PetTrans()) AudioSystem::PlayAudio(audio, at->Position());
}

// Every listening pet skill receives this event, so it is passed on only when it names this pet
// and this is the skill the pet currently has in use.
void PetSkill::OnPetSkillReleaseOut(Ref<BattlePet> releasing) {
    if (!pet || releasing != pet || pet->petSkill.Get() != this) return;
    OnSkillReleaseOut();
}

// Subclasses call this before their own strike, shot or heal. The order matters: the base
// AddBuff() may change pet->targetMonster, and what follows then works on the new target.
void PetSkill::OnSkillReleaseOut() {
    OnReleaseOut();
    if (pet && pet->petView) PlayAtPet(pet->petView->skillReleaseOutAudioName);
    // A failed roll leaves canAddBuff set, so a further release event in the same use rolls again;
    // a successful one ends the rolls for that use.
    if (canAddBuff && isAddBuff()) {
        canAddBuff = false;
        AddBuff({pet ? pet->petView : nullptr});
    }
}

bool PetSkill::isAddBuff() const {
    const float factor = pet && pet->curBattlePet ? pet->curBattlePet->petProperty.skillSupportFactor : 0;
    // The chance is factor / (factor + 800): 200 gives 20 percent, 800 gives 50 percent, and it
    // nears but does not reach certainty as the factor grows.
    return factor >= Random::Shared().Range(0.0f, factor + kBuffOdds);
}

void PetSkill::AddBuff(const Args& buffArgs) {
    if (!pet) return;
    // Picks the target anew even when buffId is 0. The search may find nothing, so code that runs
    // after this must check the target again.
    pet->targetMonster = pet->GetNearnest(pet->owner);
    if (buffId > 0 && pet->targetMonster) pet->targetMonster->AddBuff(buffId, buffArgs);
}

// PetMeleeSkill

void PetMeleeSkill::OnSkillReleaseOut() {
    PetSkill::OnSkillReleaseOut();
    if (!pet || !PetTrans() || !InDamageRange(*PetTrans(), pet->targetMonster, damageAngle, maxDamageDistance)) return;
    const Ref<DamagePart> body = pet->targetMonster->View->MonoComponent->GetDamagePart(MonsterPart::Body);
    if (!body) return;
    body->OnHurt(DamageInfo::CreateDamageInfo<DamageInfo_PetSkill>(pet, body, damageType, damageSubType, damage,
                                                                   Vector3(0), 0, {pet, Ref<PetSkill>(this)}));
}

// PetRemoteSkill

PetRemoteSkill::PetRemoteSkill(Ptr<PetSkillData> row, Ref<BattlePet> owner) : PetSkill(std::move(row), owner) {
    // For ranged skills the row's `args` holds the flying speed as text; the base constructor has
    // already filled it in.
    flySpeed = TypeCastEx::ToFloat(args);
}

// Sets up a shot at the skill point, or at the pet when there is none, and writes the target's
// chest or else its position to `aim`. On null `aim` is untouched, so callers must check the
// result before using it.
Ref<PetSkillEffect> PetRemoteSkill::Launch(Vector3& aim) {
    if (!pet || !pet->petView || !pet->targetMonster || !pet->targetMonster->View) return nullptr;
    const Ref<MonsterComponent> component = pet->targetMonster->View->MonoComponent;
    if (!component) return nullptr;
    const Ref<PetSkillEffect> shot = PetSkillEffect::Allocate(pet, this);
    if (!shot) return nullptr;
    const Ref<SceneObject> from = pet->petView->skillPoint ? pet->petView->skillPoint : PetTrans();
    shot->Play(CommonSceneObjects::Instance().MTempMemoryTrans(), from->Position(), Vector3(0), Vector3(0), Vector3(1));
    aim = component->chestPont ? component->chestPont->Position() : pet->targetMonster->location()->Position();
    return shot;
}

// PetRemoteSkill_Line

void PetRemoteSkill_Line::OnReleasing(float) {
    if (!pet || !pet->petView || !pet->targetMonster || !pet->targetMonster->View) return;
    pet->petView->ForwardTarget(pet->targetMonster->location());
}

void PetRemoteSkill_Line::OnSkillReleaseOut() {
    PetSkill::OnSkillReleaseOut();
    // The aim point is fixed here; a target that moves afterwards is not followed.
    const Ref<PetSkillEffect> shot = Launch(targetPos);
    if (!shot) return;
    // A shot that already sits on the aim point has no direction to look in, and normalizing a
    // zero vector would give NaN.
    if (glm::length(targetPos - shot->Owner().Position()) > 0.00001f) {
        shot->Owner().SetRotation(LookRotation(glm::normalize(targetPos - shot->Owner().Position())));
    }
    OnFired();
    flight_ = CoroutineMgr::CreatCoroutine(Fly(shot), CoroutinePriority::Queue);
}

// Flies straight along a direction computed once and does not stop at the aim point: it goes on
// until the shot is no longer alive. With no offset to the aim the direction is zero and the shot
// stays where it is.
Routine PetRemoteSkill_Line::Fly(Ref<PetSkillEffect> shot) {
    if (!shot || !shot->isAlive()) co_return;
    const Vector3 offset = targetPos - shot->Owner().Position();
    const Vector3 direction = glm::length(offset) < 0.00001f ? Vector3(0) : glm::normalize(offset);
    if (glm::length(direction) > 0) shot->Owner().SetRotation(LookRotation(direction));
    while (shot && shot->isAlive()) {
        co_await NextFrame{};
        // The shot may have been recycled while the coroutine waited for the frame, so it is
        // checked again before it is moved.
        if (!shot || !shot->isAlive()) break;
        // Scaled by frame time: a speed of 20 with a frame of 0.02 seconds moves the shot 0.4.
        shot->Owner().SetPosition(shot->Owner().Position() + direction * flySpeed * TimeUtil::DeltaTime());
    }
}

void PetRemoteSkill_Line::Dispose() {
    // The flight is ended before the shots are recycled, so that it does not move a shot already
    // given back to the pool.
    PetSkill::Dispose();
    if (const Ptr<CoroutineModel> flight = std::exchange(flight_, nullptr)) flight->Dispose();
    for (const Ref<PetSkillEffect>& shot : PoolableUtil::GetPoolList<PetSkillEffect>(effect)) {
        if (shot) shot->RecycleSelf();
    }
}

// PetSkill3

void PetSkill3::OnRelease() {
    // The effect needs the second entry of otherTrans; a pet view without it skips the effect and
    // the skill carries on.
    if (!pet || !pet->petView || pet->petView->otherTrans.size() < 2 || !pet->petView->otherTrans[1]) return;
    SceneEffect::Allocate("Particle_HL_huoqiuxuli")
        ->Play(CommonSceneObjects::Instance().MTempMemoryTrans(), pet->petView->otherTrans[1]->Position(), Vector3(0),
               Vector3(0), Vector3(1));
}

void PetSkill3::Dispose() {
    PetRemoteSkill_Line::Dispose();
    RecycleAll("Particle_HL_huoqiuxuli");
}

// PetSkill4

void PetSkill4::OnFired() {
    if (pet && pet->petView) PlayEffectUnder("Particle_PetQiangMuzzle", pet->petView->skillPoint);
}

void PetSkill4::Dispose() {
    PetRemoteSkill_Line::Dispose();
    RecycleAll("Particle_PetQiangMuzzle");
}

// PetRemoteSkill_Parabola

void PetRemoteSkill_Parabola::OnSkillReleaseOut() {
    PetSkill::OnSkillReleaseOut();
    Vector3 end;
    const Ref<PetSkillEffect> shot = Launch(end);
    if (!shot) return;
    const Vector3 start = shot->Owner().Position();
    const float distance = glm::distance(start, end);
    const Vector3 middle =
        MathUtil::GetPos4Parabolic(start, end, rangeMax > 0 ? distance * height / rangeMax : 0, process);
    // Based on the straight distance, so 12 at speed 6 takes 2 seconds whatever the length of the
    // curve.
    const float seconds = flySpeed > 0 ? distance / flySpeed : 0;
    // Time and position of the last heading change, held by shared pointer so that the update
    // persists between calls of the step callback.
    const auto turn = std::make_shared<std::pair<float, Vector3>>(TimeUtil::CurTime(), start);
    // Copied so that the end callback does not reach back into the skill for it.
    const float speed = flySpeed;
    TransformEx::DOBezier(&shot->Owner(), {start, middle, end}, kParabolaStep, seconds,
                          Bind(&shot->Owner(),
                               [shot, turn] {
                                   // The heading is taken from the path covered over at least
                                   // kHeadingPeriod, not from each single step.
                                   if (!shot || TimeUtil::CurTime() - turn->first < kHeadingPeriod) return;
                                   const Vector3 moved = shot->Owner().Position() - turn->second;
                                   if (glm::length(moved) > 0.00001f)
                                       shot->Owner().SetRotation(LookRotation(glm::normalize(moved)));
                                   *turn = {TimeUtil::CurTime(), shot->Owner().Position()};
                               }),
                          Bind(&shot->Owner(), [shot, middle, end, speed] {
                              // The line from the middle point to the end is the curve's closing
                              // direction, so the shot flies on from there without a kink.
                              if (shot && glm::length(end - middle) > 0.00001f)
                                  shot->KeepMove(glm::normalize(end - middle) * speed);
                          }));
}

// PetSkillHeal

PetSkillHeal::PetSkillHeal(Ptr<PetSkillData> row, Ref<BattlePet> owner) : PetSkill(std::move(row), owner) {
    addHP = TypeCastEx::ToInt(args);
}

// Needs an owner rather than a monster, so the pet can heal with no target about.
bool PetSkillHeal::useCondition() const {
    if (cooling || !pet || !pet->owner) return false;
    return IsInRange();
}

bool PetSkillHeal::IsInRange() const {
    const Ref<SceneObject> at = PetTrans();
    const Ref<SceneObject> owner = pet && pet->owner ? pet->owner->Trans() : nullptr;
    if (!at || !owner) return false;
    return InUseRange(glm::distance(at->Position(), owner->Position()), rangeMin, rangeMax);
}

void PetSkillHeal::OnRelease() {
    if (!pet || !pet->petView) return;
    PlayEffectUnder("Particle_KL_zhiliao", pet->petView->skillPoint);
    delayTT.Start(kHealHandsDelay, Bind(this, [this] {
                      // The pet or its view may have gone during the delay.
                      if (!pet || !pet->petView) return;
                      PlayEffectUnder("Particle_KL_zhiliaoL", pet->petView->leftHand);
                      PlayEffectUnder("Particle_KL_zhiliaoR", pet->petView->rightHand);
                  }));
}

void PetSkillHeal::OnSkillReleaseOut() {
    PetSkill::OnSkillReleaseOut();
    if (!pet) return;
    // The opponent's pet heals only the opponent: a dead opponent is not raised, nor is the player's role healed.
    if (!IsRoleOwner(pet->owner)) {
        const Ref<PVPRole> opponent = pet->owner.As<PVPRole>();
        if (opponent && opponent->isAlive()) opponent->dataCtrl->AddHpByValue(static_cast<float>(addHP));
        return;
    }
    HealRole(addHP);
}

// Gives the buff to the healed side and, unlike the base, leaves the pet's monster target alone.
void PetSkillHeal::AddBuff(const Args&) {
    if (buffId <= 0 || !pet) return;
    const Args buffArgs{pet->petView};
    if (const Ref<PVPRole> opponent = pet->owner.As<PVPRole>()) {
        opponent->AddBuff(buffId, buffArgs);
    } else if (BattleMediation::role) {
        BattleMediation::role->AddBuff(buffId, buffArgs);
    }
}

void PetSkillHeal::Dispose() {
    PetSkill::Dispose();
    delayTT.Stop();
    RecycleAll("Particle_KL_zhiliao");
    RecycleAll("Particle_KL_zhiliaoL");
    RecycleAll("Particle_KL_zhiliaoR");
}

// PetSkillNealon

PetSkillNealon::PetSkillNealon(Ptr<PetSkillData> row, Ref<BattlePet> owner) : PetSkill(std::move(row), owner) {
    addHP = TypeCastEx::ToInt(args);
}

bool PetSkillNealon::useCondition() const {
    if (cooling || !pet || !BattleMediation::role) return false;
    return IsInRange();
}

// Measured to the centre point of the player's role; a role without one counts as out of range.
bool PetSkillNealon::IsInRange() const {
    const Ref<SceneObject> at = PetTrans();
    const Ref<BattleRole> role = BattleMediation::role;
    const Ref<SceneObject> center = role && role->ViewCtrl ? role->ViewCtrl->centerTrans : nullptr;
    if (!at || !center) return false;
    return InUseRange(glm::distance(at->Position(), center->Position()), rangeMin, rangeMax);
}

void PetSkillNealon::OnSkillReleaseOut() {
    PetSkill::OnSkillReleaseOut();
    PlayEffectUnder("Particle_NealonSkill", PetTrans());
    HealRole(addHP);
}

void PetSkillNealon::AddBuff(const Args&) {
    if (buffId > 0 && pet && BattleMediation::role) BattleMediation::role->AddBuff(buffId, {pet->petView});
}

void PetSkillNealon::Dispose() {
    PetSkill::Dispose();
    RecycleAll("Particle_NealonSkill");
}

// NpcPetSkill

NpcPetSkill::NpcPetSkill(Ptr<PetSkillData> row, Ref<BattleNpcPet> owner) : PetSkill(*row), npcPet(owner) {
    EventCenter::AddListener(EventType::Battle, EventID::NpcPetSkillReleaseOut,
                             Bind(this, &NpcPetSkill::OnSkillReleaseOut));
    isNpcListening_ = true;
}

NpcPetSkill::~NpcPetSkill() {
    StopListening();
}

void NpcPetSkill::StopListening() {
    // Clearing the flag in the same step lets Dispose() and the destructor both call this, with
    // only the first removing the listener.
    if (!std::exchange(isNpcListening_, false)) return;
    EventCenter::RemoveListener(EventType::Battle, EventID::NpcPetSkillReleaseOut,
                                Bind(this, &NpcPetSkill::OnSkillReleaseOut));
}

void NpcPetSkill::Dispose() {
    PetSkill::Dispose();
    StopListening();
}

bool NpcPetSkill::useCondition() const {
    if (cooling || !npcPet || !npcPet->targetMonster) return false;
    return IsInRange();
}

// IsInRange() checks the pet, its view and its target before calling this; any other caller must
// do the same.
float NpcPetSkill::NpcDistanceToTarget() const {
    const FrameMonster& target = *npcPet->targetMonster;
    return glm::distance(npcPet->view->Owner().Position(), target.location()->Position()) - FireRadius(target);
}

// Judges by distance alone, without the line of sight that PetSkill::IsInRange() asks for.
bool NpcPetSkill::IsInRange() const {
    if (!npcPet || !npcPet->view || !npcPet->targetMonster || !npcPet->targetMonster->View) return false;
    if (!npcPet->targetMonster->View->MonoComponent) return false;
    return InUseRange(NpcDistanceToTarget(), rangeMin, rangeMax);
}

float NpcPetSkill::ReleaseTime() const {
    return npcPet && npcPet->view ? npcPet->view->GetLengthByName(anim) : 0;
}

void NpcPetSkill::Use() {
    RunQueue();
    if (!npcPet || !npcPet->view) return;
    PlayHolding<BattleNpcPetView>(
        *npcPet->view,
        [](BattleNpcPetView& view) {
            view.PauseBT();
            view.PauseMove();
        },
        [this] { return npcPet ? npcPet->view : nullptr; });
}

// Does not call the base version, which works through `pet`, empty for these skills; so there is
// no buff roll and no release sound.
void NpcPetSkill::OnSkillReleaseOut() {
    OnReleaseOut();
}

// NpcPetMeleeSkill

void NpcPetMeleeSkill::OnSkillReleaseOut() {
    NpcPetSkill::OnSkillReleaseOut();
    if (!npcPet || !npcPet->view) return;
    // Held locally so that the range test and the hit work on the same monster.
    const Ptr<FrameMonster> target = npcPet->targetMonster;
    if (!InDamageRange(npcPet->view->Owner(), target, damageAngle, maxDamageDistance)) return;
    const Ref<DamagePart> body = target->View->MonoComponent->GetDamagePart(MonsterPart::Body);
    if (!body) return;
    body->OnHurt(DamageInfo::CreateDamageInfo<DamageInfo_Normal>(npcPet, body, damageType, damageSubType, damage,
                                                                 Vector3(0), 0));
}

}  // namespace Game
