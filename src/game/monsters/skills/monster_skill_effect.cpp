/*
 * Runs a pooled skill effect from loan to return. Allocate fills in the figures of the maker and
 * the skill, OnAllocate starts the life timer and enters the effect in the shared list, and Play
 * places it and starts its particles. A tween may then carry it until its trigger meets something
 * or its time runs out. A contact ends in a direct hit or, for a bomb, in a blast, and both go
 * through Hurt, which needs the maker. OnRecycled, OnRemoved and OnClear each stop the timers and
 * take the effect off the list.
 */
#include "game/monsters/skills/monster_skill_effect.h"

#include <algorithm>

#include "engine/animation/particle_system.h"
#include "engine/animation/tweens.h"
#include "engine/core/reflection.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/lines.h"
#include "framework/core/scene/flight.h"
#include "framework/core/time/time_task.h"
#include "framework/resources/effects/scene_effect.h"
#include "framework/resources/loading/object_mgr.h"
#include "game/data/config/monster_data.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/skills/skill.h"
#include "game/role/damage/damage_info.h"
#include "game/role/damage/damage_kinds.h"
#include "game/role/damage/explosion.h"
#include "game/startup/audio_system.h"

namespace Game {

TORVEX_TYPE(MonsterSkillEffect, IPrefabPoolable, isRecycleOnDamage, isBomb, effectBomb, bombSound, layerMask,
            aliveDuration, damageType, damageSubType, isMuzzle, muzzleEffectName);

namespace {

constexpr float kHeadingPeriod = 0.1f;

// Falls back to 1 when the maker, its run data or its config is absent, so that the effect keeps
// its template size.
float ViewScaleOf(const Ref<FrameMonster>& monster) {
    if (!monster || !monster->RunData || !monster->RunData->monsterData) return 1;
    return monster->RunData->monsterData->viewScale;
}

}  // namespace

Ref<MonsterSkillEffect> MonsterSkillEffect::Allocate(std::string_view effectName, Ref<FrameMonster> damageMaker,
                                                     Ref<Skill> skill, RecycleCallback onRecycle, Args args) {
    const Ref<MonsterSkillEffect> effect = PoolableUtil::AllocatePrefab<MonsterSkillEffect>(effectName);
    effect->damage = skill->damageFac;
    effect->damageMaker = damageMaker;
    effect->force = skill->force;
    effect->skill = skill;
    effect->effectScale = ViewScaleOf(damageMaker);
    effect->bombDamageDis = skill->damageDistance;
    effect->args = std::move(args);
    effect->buffId = skill->buffId;
    effect->onRecycle_ = std::move(onRecycle);
    effect->damageType = skill->damageType;
    effect->damageSubType = skill->damageSubType;
    // Comes after effectScale is set, because the width is computed from it.
    effect->ApplyTrailWidth();
    return effect;
}

Ref<MonsterSkillEffect> MonsterSkillEffect::Allocate(std::string_view effectName, Ref<FrameMonster> damageMaker,
                                                     int buff) {
    const Ref<MonsterSkillEffect> effect = PoolableUtil::AllocatePrefab<MonsterSkillEffect>(effectName);
    effect->damageMaker = damageMaker;
    // A pooled object may still hold the skill of an earlier loan, so it is cleared here; Hurt
    // then puts a null skill in its record.
    effect->skill = nullptr;
    effect->effectScale = ViewScaleOf(damageMaker);
    effect->buffId = buff;
    effect->ApplyTrailWidth();
    return effect;
}

void MonsterSkillEffect::OnAllocate() {
    BeginLoan();
    timeTask.Start(aliveDuration, Bind(this, &MonsterSkillEffect::RecycleIfShown))
        .AddRunningListener(Bind(this, [this](TimeTask&) {
            // The member is looked up on each tick, so a listener set or replaced while the effect
            // is out takes effect without restarting the timer.
            if (onSkillAlive_) onSkillAlive_();
        }));
    effectList_.push_back(this);
    if (!trailRenderer) {
        trailRenderer = Owner().GetComponentInChildren<TrailRenderer>();
        // Read only when the renderer is first found, while the width is still the template's;
        // later loans reuse this figure.
        if (trailRenderer) trailStartWidth = trailRenderer->startWidth;
    }
}

void MonsterSkillEffect::ApplyTrailWidth() const {
    // Multiplies the stored template width, not the current one, so repeated calls don't compound:
    // 0.2 at a scale of 1.5 gives 0.3 each time.
    if (trailRenderer) trailRenderer->startWidth = trailStartWidth * effectScale;
}

void MonsterSkillEffect::RecycleIfShown() {
    if (!isDestroyed()) RecycleSelf();
}

MonsterSkillEffect& MonsterSkillEffect::SetAliveDuration(float duration) {
    aliveDuration = duration;
    // While the effect is out, its life is counted anew from this call: a 5-second effect set to 3
    // after 2 seconds ends at second 5. Otherwise only the field changes, and the next OnAllocate
    // reads it.
    if (isAlive_) {
        timeTask.Start(aliveDuration, Bind(this, &MonsterSkillEffect::RecycleIfShown))
            .AddRunningListener(Bind(this, [this](TimeTask&) {
                if (onSkillAlive_) onSkillAlive_();
            }));
    }
    return *this;
}

MonsterSkillEffect& MonsterSkillEffect::AddSkillAliveListener(Action listener) {
    onSkillAlive_ = std::move(listener);
    return *this;
}

void MonsterSkillEffect::Play(Ref<SceneObject> parent, Vector3 pos, Vector3 localPos, Vector3 dir, Vector3 scale) {
    if (parent) Owner().SetParent(parent, Keep::World);
    Owner().SetPosition(pos);
    // Must follow SetPosition, which would overwrite the shift. The shift is added in the parent's
    // space, so it turns and scales with the parent.
    Owner().SetLocalPosition(Owner().LocalPosition() + localPos);
    Owner().SetLocalEulerAngles(dir);
    Owner().SetLocalScale(scale * effectScale);
    for (const Ref<ParticleSystem>& system : particle) {
        if (system) system->Play();
    }
    if (isMuzzle) PlayMuzzleEffect();
}

void MonsterSkillEffect::PlayMuzzleEffect() {
    if (muzzleEffectName.empty()) return;
    // Parented to the common holder and not to the shot, so the flash stays at the muzzle while
    // the shot flies on.
    SceneEffect::Allocate(muzzleEffectName)
        ->Play(CommonSceneObjects::Instance().MTempMemoryTrans(), Owner().Position(), Vector3(0), Vector3(0),
               Vector3(1));
}

void MonsterSkillEffect::DOBezier(std::vector<Vector3> path, float step, float timer, Action onComplete) {
    // One slot holds whichever tween is running, so a new path, move or turn ends the one before
    // it; a move and a turn can't run together.
    if (tweener_) tweener_->Kill();
    tweener_ = TransformEx::DOBezier(&Owner(), std::move(path), step, timer, std::move(onComplete));
}

void MonsterSkillEffect::DOBezier(std::vector<Vector3> path, float step, float timer, Curve ease, Action onComplete) {
    DOBezier(std::move(path), step, timer, std::move(onComplete));
    tweener_->SetEase(ease);
}

void MonsterSkillEffect::DOBezier(std::vector<Vector3> path, float step, float timer, Action onUpdate,
                                  Action onComplete) {
    if (tweener_) tweener_->Kill();
    tweener_ =
        TransformEx::DOBezier(&Owner(), std::move(path), step, timer, std::move(onUpdate), std::move(onComplete));
    // This overload sets its own pace: slow at first and fastest at the end of the path.
    tweener_->SetEase(Ease::InQuart);
}

void MonsterSkillEffect::DoMove(Vector3 end, float duration, Callback<void(MonsterSkillEffect&)> onArrived) {
    if (tweener_) tweener_->Kill();
    const Ptr<Tween> move = Tweens::Move(&Owner(), end, duration);
    move->OnComplete(Bind(this, [this, onArrived] {
        if (onArrived) onArrived(*this);
    }));
    tweener_ = move;
}

void MonsterSkillEffect::DORotate(Vector3 endAngles, float duration, Callback<void(MonsterSkillEffect&)> onTurned) {
    if (tweener_) tweener_->Kill();
    const Ptr<Tween> turn = Tweens::Rotate(&Owner(), FromEuler(endAngles), duration);
    turn->OnComplete(Bind(this, [this, onTurned] {
        if (onTurned) onTurned(*this);
    }));
    tweener_ = turn;
}

void MonsterSkillEffect::Face(Vector3 direction) {
    // A direction of almost no length gives no heading, so the effect keeps the rotation it has,
    // for instance when it hasn't moved since the last tick.
    if (glm::length(direction) > 0.00001f) Owner().SetRotation(LookRotation(direction));
}

void MonsterSkillEffect::SetEffectDirection(float flyTime) {
    lastPos_ = Owner().Position();
    // Counts whole periods of 0.1 seconds and drops the rest: a flight of 0.35 seconds gives 3
    // turns, and one of 0.05 gives none and stops a heading timer still running.
    headingLeft_ = static_cast<int>(flyTime / kHeadingPeriod);
    if (headingLeft_ <= 0) return dirTT.Stop();
    dirTT.Repeat(kHeadingPeriod, Bind(this, [this] {
                     // The heading comes from the distance covered since the last tick, so it
                     // suits whatever moves the effect, be it a tween, physics or a timer.
                     Face(Owner().Position() - lastPos_);
                     lastPos_ = Owner().Position();
                     if (--headingLeft_ <= 0) dirTT.Stop();
                 }));
}

void MonsterSkillEffect::OnTriggerEnter(Collider& other) {
    if (!isAlive_) return;
    // A bomb goes off at whatever its trigger meets; layerMask is applied only in the search for
    // those it hurts. The blast is shown first, because MakeDamageOnBomb recycles the effect.
    if (isBomb) {
        PlayBombEffect();
        MakeDamageOnBomb();
        return;
    }
    MakeDamageOnTriggerEnter(other);
}

Ref<IDamagable> MonsterSkillEffect::FindDamagable(Collider& other) {
    return other.Owner().GetComponentInParent<IDamagable>();
}

void MonsterSkillEffect::Hurt(Ref<IDamagable> target) {
    if (IsMakerGone()) return;
    // Names the maker and the skill, so that the receiver of the hit can tell where it came from.
    const Args record{damageMaker, skill};
    target->OnHurt(DamageInfo::CreateDamageInfo<DamageInfo_MonsterSkill>(damageMaker, target, damageType, damageSubType,
                                                                         damage, Owner().Forward(), force, record));
}

void MonsterSkillEffect::HurtBy(Ref<IDamagable> target, float value, float push, const Args& record) {
    if (IsMakerGone()) return;
    target->OnHurt(DamageInfo::CreateDamageInfo<DamageInfo_Normal>(damageMaker, target, damageType, damageSubType,
                                                                   value, Owner().Forward(), push, record));
}

void MonsterSkillEffect::AddBuffToTarget() const {
    // A buffId of 0 or less means that the effect carries no buff.
    if (buffId <= 0 || !damageMaker || !damageMaker->Battle) return;
    const Ref<IDamagable> target = damageMaker->Battle->targetDamagable;
    if (!target) return;
    if (const Ref<IBuffer> buffer = target->buffer()) buffer->AddBuff(buffId, {damageMaker});
}

void MonsterSkillEffect::MakeDamageOnTriggerEnter(Collider& other) {
    if (!layerMask.Contains(other.Owner().Layer()) || !canTrigger) return;

    timeTask.Stop();
    // Cleared before the hit is dealt, so one contact counts and a second collider touched
    // afterwards is turned away at the top.
    canTrigger = false;
    if (const Ref<IDamagable> target = FindDamagable(other)) {
        Hurt(target);
        AddBuffToTarget();
    }
    if (isRecycleOnDamage) RecycleSelf();
}

void MonsterSkillEffect::MakeDamageOnBomb() {
    const std::vector<ExplosionTarget> targets =
        IExplosiveEx::GetIdamagables(Owner().Position(), bombDamageDis, layerMask);
    for (const auto& [target, offset] : targets) {
        if (target) Hurt(target);
    }
    // Once for the whole blast, however many it struck, since the buff goes to the same target
    // each time.
    if (!targets.empty()) AddBuffToTarget();
    RecycleSelf();
}

void MonsterSkillEffect::PlayBombEffect() {
    if (effectBomb.empty()) return;
    const Ref<SceneEffect> bomb = SceneEffect::Allocate(effectBomb);
    bomb->Play(CommonSceneObjects::Instance().MTempMemoryTrans(), Owner().Position(), Vector3(0), Vector3(0),
               Vector3(effectScale));
    if (!bombSound.empty()) AudioSystem::PlayAudio(bombSound, bomb->Owner().Position());
}

void MonsterSkillEffect::StopTimers() {
    timeTask.Stop();
    dirTT.Stop();
    // Dropped with the timers, so the listener of this loan isn't called during the next one.
    onSkillAlive_ = nullptr;
}

void MonsterSkillEffect::OnRecycled() {
    SkillShot::OnRecycled();
    StopTimers();
    if (tweener_) tweener_->Kill();
    tweener_ = nullptr;
    // Shifts the elements of the vector that effectList() returns by reference, so a loop over
    // that list must not recycle effects as it goes; it needs a copy.
    std::erase(effectList_, Ref<MonsterSkillEffect>(this));
    if (trailRenderer) {
        // Gives back the template's width and wipes the old trail, which would otherwise show on
        // the next loan.
        trailRenderer->startWidth = trailStartWidth;
        trailRenderer->Clear();
    }
    // Emptied before the call, so the callback runs once per loan and its slot is already free if
    // it leads to new work on this effect. It runs last, after the timers, the tween and the list
    // entry are gone.
    if (const RecycleCallback callback = std::exchange(onRecycle_, nullptr)) callback(args);
}

void MonsterSkillEffect::OnRemoved() {
    SkillShot::OnRemoved();
    StopTimers();
    // This ending doesn't call onRecycle_; only OnRecycled does.
    std::erase(effectList_, Ref<MonsterSkillEffect>(this));
}

void MonsterSkillEffect::OnClear() {
    SkillShot::OnClear();
    StopTimers();
    std::erase(effectList_, Ref<MonsterSkillEffect>(this));
}

}  // namespace Game
