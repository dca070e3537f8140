/*
 * Gives each kind of skill effect its own way of moving, of being worn down or of answering a
 * contact, on top of the shared loan and damage code of MonsterSkillEffect. A skill allocates one,
 * hands over its figures through SetData or InitData, and the trigger handlers do the rest. Some
 * handlers extend the base contact, while others replace it and choose for themselves when to
 * hurt, to give a buff or to recycle. Kinds with timers of their own stop them when the loan ends,
 * because the same object is lent out again. The role is looked up through BattleMediation at the
 * time of need, and is checked for null before use.
 */
#include "game/monsters/skills/monster_skill_effect_kinds.h"

#include "engine/core/clock.h"
#include "engine/core/reflection.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "framework/core/events/event_center.h"
#include "framework/core/time/time_task.h"
#include "framework/resources/effects/scene_effect.h"
#include "framework/resources/loading/object_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/data/config/entry_data.h"
#include "game/data/event_id.h"
#include "game/data/game_const.h"
#include "game/monsters/frame_monster.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_data_ctrl.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/role/buffs/buff_ctrl.h"
#include "game/role/buffs/buff_system.h"
#include "game/role/damage/damage_info.h"
#include "game/startup/audio_system.h"

namespace Game {

TORVEX_TYPE(ShootableSkillEffect, MonsterSkillEffect, flyTextPrefab);
TORVEX_TYPE(MonsterSkillEffectBeAttacked, ShootableSkillEffect, effectName, bloodTrans, processTrans);
TORVEX_TYPE(MSE_Shield, ShootableSkillEffect);
TORVEX_TYPE(MSE_BelphegorShield, MSE_Shield);
TORVEX_TYPE(FlyingSkillEffect, MonsterSkillEffect, flySpeed, flyTime);
TORVEX_TYPE(MonsterSkillEffectDeathBarrage, FlyingSkillEffect, debuff4Role);
TORVEX_TYPE(MSE_MammonBarrage, FlyingSkillEffect);
TORVEX_TYPE(MonsterSkillEffectCorrosiveBomb, MonsterSkillEffect, effectName);
TORVEX_TYPE(MSE_BelphegorStar, MonsterSkillEffect);
TORVEX_TYPE(MonsterSkillEffectQuagmire, MonsterSkillEffect);
TORVEX_TYPE(MonsterSkillEffectDelayDamage, MonsterSkillEffect, delayTime);
TORVEX_TYPE(MSE_LaserStrafing, MonsterSkillEffect);
TORVEX_TYPE(MSE_Delay, MonsterSkillEffect, stopLayer, delayTime, effectRender);
TORVEX_TYPE(MSE_ImprisonedChains, MonsterSkillEffect);
TORVEX_TYPE(MSE_MammonCoreAttack, MonsterSkillEffect);
TORVEX_TYPE(MSE_ShadowFlame, MonsterSkillEffect);

namespace {

constexpr float kShootableLife = 99;
// Counted from InitData and not from the moment of arming, so the delay uses up part of it.
constexpr float kArmedFor = 1.5f;
constexpr float kQuagmireSink = 0.8f;
constexpr char kBlastSound[] = "bs_explosion_baozha";
constexpr char kPulse[] = "_Fresnel_togle";

// Goes by the tag, whereas layerMask and the corrosive bomb's choice of place go by the layer.
bool IsRole(const Collider& other) {
    return other.Owner().Tag() == GameConst::Tag_Player;
}

Ref<BattleRole> Role() {
    return BattleMediation::role;
}

/// The buff goes to the maker's current target, as with every effect.
void AddBuffTo(const Ref<FrameMonster>& maker, int id) {
    // An id of 0 or less stands for no buff. The maker, its battle and its target may each be
    // absent, and then nothing is given.
    if (id <= 0 || !maker || !maker->Battle || !maker->Battle->targetDamagable) return;
    if (const Ref<IBuffer> buffer = maker->Battle->targetDamagable->buffer()) buffer->AddBuff(id, {maker});
}

}  // namespace

void ShootableSkillEffect::ShowDamageNumber(const Ptr<DamageInfo>& damageInfo) {
    EventCenter::SendEvent(EventType::Battle, EventID::ShowObjFlyText, flyTextPrefab, damageInfo,
                           Ref<SceneObject>(Owner()));
}

void MonsterSkillEffectBeAttacked::OnAllocate() {
    // Set before the base call, which starts the life timer with this value. The long life leaves
    // it to the owning skill to end the effect sooner.
    aliveDuration = kShootableLife;
    ShootableSkillEffect::OnAllocate();
}

void MonsterSkillEffectBeAttacked::SetData(float value, float time) {
    // Has to run before the first hit, with a value above 0, because OnHurt divides by maxHp to
    // fill the bar.
    curHp = maxHp = value;
    stayTime = time;
    EventCenter::SendEvent(EventType::Battle, EventID::ShowFoodKingSwallowBloodLine, true, bloodTrans, 1.0f);
    EventCenter::SendEvent(EventType::Battle, EventID::ShowFoodKingSwallowProcess, true, processTrans, stayTime);
}

void MonsterSkillEffectBeAttacked::OnHurt(Ptr<DamageInfo> damageInfo) {
    curHp -= damageInfo->damageValue;
    ShowDamageNumber(damageInfo);
    // The bar takes a share and not points: 100 health after a hit of 30 sends 0.7.
    EventCenter::SendEvent(EventType::Battle, EventID::ShowFoodKingSwallowBloodLine, true, bloodTrans, curHp / maxHp);
    // Down to 0 the blast is shown and heard, but the effect isn't recycled here; its skill reads
    // curHp.
    if (curHp > 0) return;
    curHp = 0;
    if (!effectName.empty()) {
        SceneEffect::Allocate(effectName)
            ->Play(CommonSceneObjects::Instance().MTempMemoryTrans(), Owner().Position(), Vector3(0), Vector3(0),
                   Vector3(1));
    }
    AudioSystem::PlayAudio(kBlastSound, Owner().Position());
}

// The first flag, false here and true in SetData, takes both bars down. The share falls back to 0
// when SetData was never called and maxHp is still 0.
void MonsterSkillEffectBeAttacked::HideBars() const {
    EventCenter::SendEvent(EventType::Battle, EventID::ShowFoodKingSwallowProcess, false, processTrans, stayTime);
    EventCenter::SendEvent(EventType::Battle, EventID::ShowFoodKingSwallowBloodLine, false, bloodTrans,
                           maxHp > 0 ? curHp / maxHp : 0.0f);
}

void MonsterSkillEffectBeAttacked::OnRecycled() {
    ShootableSkillEffect::OnRecycled();
    HideBars();
}

void MonsterSkillEffectBeAttacked::OnRemoved() {
    ShootableSkillEffect::OnRemoved();
    HideBars();
}

void MSE_Shield::OnAllocate() {
    // As with the swallowed prey, this must precede the base call that starts the life timer.
    aliveDuration = kShootableLife;
    ShootableSkillEffect::OnAllocate();
}

void MSE_Shield::OnHurt(Ptr<DamageInfo> damageInfo) {
    curHp -= damageInfo->damageValue;
    ShowDamageNumber(damageInfo);
    // Damage beyond what is left is dropped: 20 health and a hit of 50 give 0, not -30. An emptied
    // shield stays out until its skill ends it.
    curHp = std::max(0.0f, curHp);
}

void FlyingSkillEffect::Fly(Vector3 direction) {
    // The flight starts from where the object stands now, so the effect must be placed with Play
    // before Fly is called.
    position_ = Owner().Position();
    flyTT_.Start(flyTime).AddRunningListener(Bind(this, [this, direction](TimeTask&) {
        if (!isAlive()) return;
        // The position is kept apart from the object's, so a move made by other code is
        // overwritten on the next tick. The direction isn't normalized, so its length scales the
        // speed: a unit direction at speed 6 covers 0.12 in a tick of 0.02 seconds. flySpeed is
        // read on every tick, so a change takes hold in mid-flight.
        position_ += direction * Clock::DeltaTime() * flySpeed;
        Owner().SetPosition(position_);
    }));
}

void FlyingSkillEffect::OnRecycled() {
    MonsterSkillEffect::OnRecycled();
    // The check of isAlive in the listener isn't enough by itself: once the object is lent out
    // again it is alive, and an old flight would drag it along.
    flyTT_.Stop();
}

void FlyingSkillEffect::OnRemoved() {
    MonsterSkillEffect::OnRemoved();
    flyTT_.Stop();
}

void FlyingSkillEffect::OnClear() {
    MonsterSkillEffect::OnClear();
    flyTT_.Stop();
}

void MonsterSkillEffectDeathBarrage::OnCreated() {
    FlyingSkillEffect::OnCreated();
    mCollider_ = Owner().GetComponent<SphereCollider>();
}

void MonsterSkillEffectDeathBarrage::SetData(float radius, float sp2) {
    if (mCollider_) mCollider_->SetRadius(radius);
    flySpeed = sp2;
}

void MonsterSkillEffectDeathBarrage::OnTriggerEnter(Collider& other) {
    FlyingSkillEffect::OnTriggerEnter(other);
    const Ref<BattleRole> role = Role();
    // Given to the role directly and on its tag alone, while the base contact above deals the hit
    // and the ordinary buff by its own rules.
    if (IsRole(other) && role && role->buffCtrl && !debuff4Role.empty()) role->buffCtrl->AddBuffs(role, debuff4Role);
}

void MonsterSkillEffectCorrosiveBomb::OnCreated() {
    MonsterSkillEffect::OnCreated();
    mCollider_ = Owner().GetComponent<SphereCollider>();
}

void MonsterSkillEffectCorrosiveBomb::InitData(float data1, float data2) {
    quagmireRadius = data1;
    quagmireTime = data2;
}

void MonsterSkillEffectCorrosiveBomb::OnTriggerEnter(Collider& other) {
    // The quagmire gets the bomb's maker and buffId but no skill. It is laid before the bomb's own
    // damage, which may recycle the bomb whose position and figures are used here.
    const Ref<MonsterSkillEffectQuagmire> quagmire =
        MonsterSkillEffect::Allocate(effectName, damageMaker, buffId).As<MonsterSkillEffectQuagmire>();
    if (quagmire) {
        quagmire->InitData(quagmireRadius, quagmireTime);
        const Ref<BattleRole> role = Role();
        const bool onRole = other.Owner().Layer() == Layers::IndexOf("Player") && role && role->ViewCtrl;
        const float radius = mCollider_ ? mCollider_->Radius() : 0;
        // Under the role's feet if the role was struck. Otherwise the bomb's centre is lowered by
        // 0.8 of its radius, to bring the pool down to the surface: a radius of 0.5 lowers it by
        // 0.4.
        const Vector3 place =
            onRole ? role->ViewCtrl->footTrans->Position() : Owner().Position() - Vector3(0, kQuagmireSink * radius, 0);
        quagmire->Play(CommonSceneObjects::Instance().MTempMemoryTrans(), place, Vector3(0), Vector3(0), Vector3(1));
    }
    // Called directly, so this kind deals a direct hit whatever isBomb says.
    MakeDamageOnTriggerEnter(other);
}

void MSE_BelphegorStar::OnAllocate() {
    MonsterSkillEffect::OnAllocate();
    // Without a sphere the radius keeps the value it had, 0.8 by default.
    if (const Ref<SphereCollider> sphere = Owner().GetComponent<SphereCollider>()) radius = sphere->Radius();
}

void MSE_BelphegorStar::PlayBombEffect() {
    if (effectBomb.empty()) return;
    // The sphere grows with the maker's scale, so its lowest point lies radius times scale below
    // the centre: 0.8 at a scale of 1.5 puts the blast 1.2 lower.
    const Vector3 foot = Owner().Position() - Vector3(0, radius * effectScale, 0);
    SceneEffect::Allocate(effectBomb)
        ->Play(CommonSceneObjects::Instance().MTempMemoryTrans(), foot, Vector3(0), Vector3(0), Vector3(effectScale));
    if (!bombSound.empty()) AudioSystem::PlayAudio(bombSound, foot);
}

void MonsterSkillEffectQuagmire::OnCreated() {
    MonsterSkillEffect::OnCreated();
    mCollider_ = Owner().GetComponent<SphereCollider>();
}

void MonsterSkillEffectQuagmire::InitData(float data1, float data2) {
    if (mCollider_) mCollider_->SetRadius(data1);
    // Restarts the life timer if the effect is already out, so the ground lasts data2 seconds from
    // this call.
    SetAliveDuration(data2);
}

// Only the role's own coming and going changes its buff.
void MonsterSkillEffectQuagmire::OnTriggerEnter(Collider& other) {
    const Ref<BattleRole> role = Role();
    // The base contact isn't called, so entering neither hurts the role nor uses up the ground.
    if (buffId > 0 && IsRole(other) && role) role->AddBuff(buffId);
}

void MonsterSkillEffectQuagmire::OnTriggerExit(Collider& other) {
    if (IsRole(other)) RemoveRoleBuff();
}

void MonsterSkillEffectQuagmire::RemoveRoleBuff() const {
    const Ref<BattleRole> role = Role();
    if (buffId > 0 && role) role->RemoveBuff(buffId);
}

void MonsterSkillEffectQuagmire::OnRecycled() {
    MonsterSkillEffect::OnRecycled();
    // The ground may vanish under a role that never left it, so the buff is taken off here as well
    // as on exit. This relies on buffId still being set after the base call.
    RemoveRoleBuff();
}

void MonsterSkillEffectQuagmire::OnRemoved() {
    MonsterSkillEffect::OnRemoved();
    RemoveRoleBuff();
}

void MonsterSkillEffectDelayDamage::OnCreated() {
    MonsterSkillEffect::OnCreated();
    mCollider_ = Owner().GetComponent<SphereCollider>();
}

void MonsterSkillEffectDelayDamage::OnAllocate() {
    MonsterSkillEffect::OnAllocate();
    // An earlier loan may have ended armed; the new one must wait for InitData.
    canHurt = false;
}

void MonsterSkillEffectDelayDamage::InitData(float delay, float radius) {
    delayTime = delay;
    if (mCollider_) mCollider_->SetRadius(radius);
    // Both timers start now, so a delay of 0.5 leaves the area armed from 0.5 to 1.5 seconds, one
    // second in all. The delay has to be shorter than 1.5 for the second timer to close what the
    // first one opened.
    delayTimeTask_.Start(delayTime, Bind(this, [this] { canHurt = true; }));
    aliveTT_.Start(kArmedFor, Bind(this, [this] { canHurt = false; }));
}

// Works on staying and not on entering, because the role may already stand inside when the area
// arms. canHurt is cleared before the damage, as this handler is called again and again while the
// role remains.
void MonsterSkillEffectDelayDamage::OnTriggerStay(Collider& other) {
    if (!canHurt || !IsRole(other)) return;
    canHurt = false;
    MakeDamageOnTriggerEnter(other);
}

// A timer left running would arm the object, or disarm it, in the middle of a later loan.
void MonsterSkillEffectDelayDamage::Disarm() {
    delayTimeTask_.Stop();
    aliveTT_.Stop();
    canHurt = false;
}

void MonsterSkillEffectDelayDamage::OnRecycled() {
    MonsterSkillEffect::OnRecycled();
    Disarm();
}

void MonsterSkillEffectDelayDamage::OnRemoved() {
    MonsterSkillEffect::OnRemoved();
    Disarm();
}

void MonsterSkillEffectDelayDamage::OnClear() {
    MonsterSkillEffect::OnClear();
    Disarm();
}

void MSE_LaserStrafing::InitData(float damageTime, float cd) {
    // Has to come before the first contact, which uses damageCD as the period of its repeated
    // hits.
    SetAliveDuration(damageTime);
    damageCD = cd;
}

void MSE_LaserStrafing::OnTriggerEnter(Collider& other) {
    const Ref<Collider> touched = &other;
    LaserHit(touched);
    // The first hit has just been dealt, so a period of 0.5 gives hits at 0, 0.5, 1 and so on
    // until the contact ends. The collider is held by Ref, and LaserHit tests it, since it may be
    // gone by a later tick.
    damageTT_.Repeat(damageCD, Bind(this, [this, touched] { LaserHit(touched); }));
}

void MSE_LaserStrafing::LaserHit(Ref<Collider> other) {
    if (!other || !layerMask.Contains(other->Owner().Layer())) return;
    const Ref<IDamagable> target = FindDamagable(*other);
    if (!target) return;
    // Goes round MakeDamageOnTriggerEnter, which would stop the life timer, allow a single hit and
    // perhaps recycle the beam.
    Hurt(target);
    AddBuffToTarget();
}

void MSE_LaserStrafing::OnRecycled() {
    MonsterSkillEffect::OnRecycled();
    damageTT_.Stop();
}

void MSE_LaserStrafing::OnRemoved() {
    MonsterSkillEffect::OnRemoved();
    damageTT_.Stop();
}

void MSE_LaserStrafing::OnClear() {
    MonsterSkillEffect::OnClear();
    damageTT_.Stop();
}

void MSE_Delay::OnAllocate() {
    MonsterSkillEffect::OnAllocate();
    pulse_ = 0;
    effectTT_.Start(aliveDuration).AddRunningListener(Bind(this, [this](TimeTask&) {
        // Climbs from 0 to 1 in about half a second and drops back to 0, which makes the material
        // pulse for as long as the timer runs.
        pulse_ += Clock::DeltaTime() * 2;
        if (pulse_ > 1) pulse_ = 0;
        if (effectRender) effectRender->OwnMaterial().SetFloat(kPulse, pulse_);
    }));
}

void MSE_Delay::OnTriggerEnter(Collider& other) {
    // Anything outside stopLayer is a contact at once, even while the shot waits out its delay
    // against an obstacle.
    if (!stopLayer.Contains(other.Owner().Layer())) return Contact(other);
    if (rigidbody) rigidbody->SetVelocity(Vector3(0));
    const Ref<Collider> touched = &other;
    // The delayed contact is with the collider that stopped the shot. If that is gone by then
    // nothing goes off, and the life timer ends the shot.
    delayTT_.Start(delayTime, Bind(this, [this, touched] {
                       if (touched) Contact(*touched);
                   }));
}

void MSE_Delay::Contact(Collider& other) {
    // The base picks between blast and direct hit. A direct hit still needs the collider's layer
    // in layerMask, while a bomb goes off against the obstacle in any case.
    MonsterSkillEffect::OnTriggerEnter(other);
}

void MSE_Delay::OnRecycled() {
    MonsterSkillEffect::OnRecycled();
    delayTT_.Stop();
    effectTT_.Stop();
}

void MSE_Delay::OnRemoved() {
    MonsterSkillEffect::OnRemoved();
    delayTT_.Stop();
    effectTT_.Stop();
}

void MSE_Delay::OnClear() {
    MonsterSkillEffect::OnClear();
    delayTT_.Stop();
    effectTT_.Stop();
}

void MSE_ImprisonedChains::OnTriggerEnter(Collider& other) {
    const Ref<IDamagable> target = layerMask.Contains(other.Owner().Layer()) ? FindDamagable(other) : nullptr;
    const Ref<BattleRole> role = Role();
    if (target && role && role->DataCtrl) {
        // damagePercent is a fraction of the role's maximum health, not of what is left: 0.1 of
        // 2000 gives 200. The skill's own damage plays no part.
        HurtBy(target, damagePercent * static_cast<float>(role->DataCtrl->roleProperty.r_maxHp), forceValue);
        AddBuffToTarget();
    }
    // The chain is spent on its first contact, even one that hurts nobody.
    RecycleSelf();
}

void MSE_MammonCoreAttack::OnTriggerEnter(Collider& other) {
    MonsterSkillEffect::OnTriggerEnter(other);
    if (!IsRole(other)) return;
    // Comes on top of the base contact: the role is sent a second, separate record worth
    // damageValue.
    if (const Ref<IDamagable> target = FindDamagable(other)) HurtBy(target, damageValue, force, {damageMaker, skill});
}

void MSE_ShadowFlame::OnTriggerEnter(Collider& other) {
    MonsterSkillEffect::OnTriggerEnter(other);
    if (!IsRole(other)) return;

    // The mark is shared, so the two contacts may come from different flames. The first only sets
    // it; the next one, while it is set, gives the buffs below and clears it, so that a third
    // starts over.
    if (!haveHurt) {
        haveHurt = true;
        // An unknown buffId gives no data, and the duration then counts as 0.
        const Ptr<BuffData> buff = BuffSystem::Instance().GetBuffDataById(buffId);
        buffTT_.Start(buff ? buff->duration : 0, Unowned([] { MSE_ShadowFlame::haveHurt = false; }));
        return;
    }
    // This id governs both buffs: with an imprisonBuffId of 0, secondBuffId isn't given either.
    if (imprisonBuffId > 0) {
        AddBuffTo(damageMaker, imprisonBuffId);
        AddBuffTo(damageMaker, secondBuffId);
    }
    haveHurt = false;
    buffTT_.Stop();
}

void MSE_ShadowFlame::OnRecycled() {
    MonsterSkillEffect::OnRecycled();
    buffTT_.Stop();
}

void MSE_ShadowFlame::OnRemoved() {
    MonsterSkillEffect::OnRemoved();
    buffTT_.Stop();
}

}  // namespace Game
