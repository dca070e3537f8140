/*
 * Takes a projectile from the pool, flies it by ray casts and turns its first hit into damage, an
 * effect and a return to the pool. Launch resets the flight state, and Load or the caller sets the
 * figures. OnFrame then drives Fly, which advances the flight, tests the step with TryHit and only
 * afterwards moves the visible object. A timer started in OnAllocate ends flights that meet
 * nothing. Recycling, removal and clearing all go through Halt.
 */
#include "game/role/bullets/bullet.h"

#include "engine/base/random.h"
#include "engine/core/clock.h"
#include "engine/core/reflection.h"
#include "framework/core/events/event_center.h"
#include "framework/core/log/game_log.h"
#include "framework/core/time/time_task.h"
#include "framework/resources/effects/scene_effect.h"
#include "framework/resources/loading/object_mgr.h"
#include "framework/resources/loading/res_mgr.h"
#include "game/battle/controllers/battle_pool_ctrl.h"
#include "game/data/event_id.h"
#include "game/modes/pvp/pvp_role.h"
#include "game/modes/pvp/pvp_role_weapon.h"
#include "game/pets/battle_npc_weapon.h"
#include "game/role/damage/damage_info.h"
#include "game/role/damage/explosion.h"
#include "game/role/weapons/weapon4battle.h"

namespace Game {
namespace {

/// Keeps a hit's effect clear of the surface.
constexpr float kImpactLift = 0.2f;

// The PVP opponent is told by its agent type; a target without an agent does not count as one.
bool IsOpponent(const IDamagable& target) {
    const Ref<IAgent> agent = target.agent();
    return agent && agent->agentType() == AgentType::AIPlayer;
}

}  // namespace

TORVEX_TYPE(Bullet, IPrefabPoolable, layerMask, liveTime, gravity, adsorbForce, adsorbTime, bulletObj, delay);

Ref<Bullet> Bullet::Allocate(std::string_view bulletName, Vector3 pos, Quaternion rotation, Vector3 fireDir,
                             Ref<Weapon4Battle> weapon, Ref<IAdsorbable> adsorbable) {
    const Ref<Bullet> bullet = Launch(bulletName, pos, rotation, fireDir, weapon);
    // Launch clears the target left from the pooled object's last flight, so this has to come
    // after it.
    bullet->adsorbable_ = adsorbable;
    bullet->Load(*weapon->basicData, weapon->weaponProperty().w_damageRange, weapon->weaponProperty().w_damage);
    return bullet;
}

Ref<Bullet> Bullet::Allocate(std::string_view bulletName, Vector3 pos, Quaternion rotation, Vector3 fireDir,
                             Ref<PVPRoleWeapon> weapon, const PVPRole& role) {
    const Ref<Bullet> bullet = Launch(bulletName, pos, rotation, fireDir, weapon);
    const RoleChangableProperty& figures = role.dataCtrl->roleProperty;
    bullet->Load(*weapon->weaponData, figures.w_damageRange, figures.w_damage);
    return bullet;
}

Ref<Bullet> Bullet::Allocate(std::string_view bulletName, Vector3 pos, Quaternion rotation, Vector3 fireDir,
                             Ref<BattleNpcWeapon> weapon) {
    const Ref<Bullet> bullet = Launch(bulletName, pos, rotation, fireDir, weapon);
    bullet->Load(*weapon->weaponData, weapon->weaponData->w_damageRange, weapon->weaponData->w_damage);
    return bullet;
}

// The common start of all the Allocate overloads. It leaves speed and damage as the pooled
// object's last flight had them, so the caller must set them.
Ref<Bullet> Bullet::Launch(std::string_view bulletName, Vector3 pos, Quaternion rotation, Vector3 dir,
                           Ref<Object> shooter) {
    const Ref<Bullet> bullet = PoolableUtil::AllocatePrefab<Bullet>(bulletName);
    SceneObject& object = bullet->Owner();
    object.SetPosition(pos);
    // A zero vector gives LookRotation nothing to look along, so such a shot keeps the given
    // rotation.
    object.SetRotation(dir == Vector3(0) ? rotation : LookRotation(dir));
    object.SetLocalScale(Vector3(1));

    bullet->shooter = shooter;
    bullet->adsorbable_ = nullptr;
    bullet->moveDir = dir;
    bullet->newPos_ = bullet->oldPos_ = bullet->startPos_ = pos;
    bullet->canMove_ = true;
    bullet->isHitSomething_ = false;
    object.SetActive(true);
    return bullet;
}

void Bullet::Load(const WeaponData& row, float newDamageRange, float newDamage) {
    speed = row.flySpeed;
    acceleratedSpeed = row.flyAcceleratedSpeed;
    damageRange = newDamageRange;
    damage = newDamage;
}

// This cast and the two below tell the kinds of shooter apart: the one that does not fit gives
// null, and callers branch on that.
Ref<Weapon4Battle> Bullet::weapon() const {
    return shooter.As<Weapon4Battle>();
}

Ref<PVPRoleWeapon> Bullet::pvpRoleWeapon() const {
    return shooter.As<PVPRoleWeapon>();
}

Ref<BattleNpcWeapon> Bullet::npcWeapon() const {
    return shooter.As<BattleNpcWeapon>();
}

// It stays hidden until it has been placed, so that its trail begins there.
void Bullet::OnAllocate() {
    Owner().SetActive(false);
    isSpent_ = false;
    startTime_ = Clock::Time();
    recycleTimeTask_.Start(liveTime, Bind(this, &Bullet::EndLife));
    // Only the body waits for the delay; the bullet already flies and can hit.
    if (bulletObj && delay > 0) {
        bulletObj->SetActive(false);
        showTimeTask_.Start(delay, Bind(this, &Bullet::ShowBody));
    }
}

void Bullet::ShowBody() {
    bulletObj->SetActive(true);
    // From here the range is counted anew. At the default speed of 30 and delay of 0.2, a body
    // that moves with the bullet appears after about 6 units, which then do not count.
    startPos_ = bulletObj->Position();
}

void Bullet::EndLife() {
    // OnliveTimeEnd may recycle the bullet itself, as the sticky charge does. The loan then
    // differs, and a second recycling could take the object away from a new shot.
    const std::uint64_t loan = Loan();
    OnliveTimeEnd();
    if (Loan() == loan) RecycleSelf();
}

void Bullet::OnRecycled() {
    PrefabPoolable::OnRecycled();
    Halt();
    Owner().SetParent(CommonSceneObjects::Instance().MTempMemoryTrans());
}

void Bullet::OnRemoved() {
    PrefabPoolable::OnRemoved();
    Halt();
}

void Bullet::OnClear() {
    PrefabPoolable::OnClear();
    Halt();
}

// A timer left running would show or end the bullet on behalf of a flight that is already over.
void Bullet::Halt() {
    recycleTimeTask_.Stop();
    showTimeTask_.Stop();
    canMove_ = false;
}

void Bullet::OnFrame() {
    if (canMove_ && !isHitSomething_) Fly();
}

void Bullet::Fly() {
    const float deltaTime = Clock::DeltaTime();
    // The speed grows before the step is taken: at speed 30, acceleration 10 and a frame of 0.1 s
    // it becomes 31, and the step is 3.1 units along a direction of length 1.
    speed += deltaTime * acceleratedSpeed;
    newPos_ += moveDir * (deltaTime * speed);
    // On a hit the object is not moved any more, so blasts centred on its position go off where it
    // was last shown.
    if (TryHit()) return;

    // Read before the move, so the next ray covers this step as well. With steps of 1 unit the
    // rays run from 0 to 1, 0 to 2, then 1 to 3.
    oldPos_ = Owner().Position();
    Owner().SetPosition(ShownPosition());
    // The direction is not normalised again. After 0.1 s at gravity 9.8 its y has dropped by 0.98,
    // which at speed 30 means falling 29.4 units per second faster.
    moveDir.y -= gravity * deltaTime;
    OnFly();
}

bool Bullet::TryHit() {
    const Vector3 way = newPos_ - oldPos_;
    const float dist = glm::length(way);
    // A step of no length has no direction, and the division below would be by zero.
    if (dist <= 0) return false;

    if (const std::optional<RaycastHit> hit = IsHit(way / dist, dist)) {
        // Set before the handler runs, because it is what stops OnFrame from flying on when a
        // kind's handler leaves the bullet in place.
        isHitSomething_ = true;
        OnHitSomething(*hit);
    } else if (const Ref<Collider> collider = IsCollider()) {
        isHitSomething_ = true;
        OnHitCollider(*collider);
    }
    return isHitSomething_;
}

std::optional<RaycastHit> Bullet::IsHit(Vector3 dir, float dist) const {
    return Physics::Raycast(oldPos_, dir, dist, layerMask);
}

// The pull shifts only the shown place, while newPos_ keeps to the true path. The offset stays the
// same size and does not add up: with the bullet at z 0, the target at z 10 and a force of 1, it
// is shown at z 1.
Vector3 Bullet::ShownPosition() const {
    const bool isDrawn = isAutoAdsorb() && adsorbable_ && Clock::Time() - startTime_ <= adsorbTime;
    const Ref<SceneObject> target = isDrawn ? adsorbable_->adsorbTrans() : nullptr;
    return target ? newPos_ + Normalized(target->Position() - newPos_) * adsorbForce : newPos_;
}

void Bullet::OnHitSomething(const RaycastHit& hit) {
    MakeDamage(hit);
    RecycleSelf();
}

void Bullet::MakeDamage(const RaycastHit& hit) {
    // Only shots of a Weapon4Battle have a range. Beyond it a hit causes neither damage nor
    // effect, but the bullet is still recycled.
    if (weapon() && glm::distance(startPos_, hit.point) > weapon()->weaponProperty().w_shootRange) return;

    const SceneObject& struck = hit.collider->Owner();
    const Ref<IDamagable> target = struck.GetComponent<IDamagable>();
    // A target that fails this test takes no damage, yet the hit effect below still plays.
    if (target && target->canHurt() && !IsOpponent(*target)) {
        if (const Ptr<DamageInfo> record = GetDamageInfo(struck.Position() - Owner().Position(), target)) {
            target->OnHurt(record);
            EventCenter::SendEvent(EventType::Battle, EventID::HitSomthing, target, shooter);
        }
    }
    HitEffect(target, hit);
}

// The first two weapons compute the damage themselves; only the last branch uses the bullet's own
// damage, direction and backForce.
Ptr<DamageInfo> Bullet::GetDamageInfo(Vector3 dir, Ref<IDamagable> target) {
    if (weapon()) return weapon()->GetDamageInfo(target);
    if (pvpRoleWeapon()) return pvpRoleWeapon()->GetDamageInfo(target);
    if (const Ref<BattleNpcWeapon> gun = npcWeapon()) {
        return DamageInfo::CreateDamageInfo<DamageInfo_Normal>(gun, target, gun->weaponData->damageType,
                                                               gun->weaponData->damageSubType, damage, dir, backForce);
    }
    GameLog::LogWarningFormat("{0} 射出的子弹，返回为null", shooter);
    return nullptr;
}

void Bullet::HitEffect(Ref<IDamagable> target, const RaycastHit& hit) {
    const std::vector<std::string> effects =
        weapon() ? weapon()->GetHitEffect(*hit.collider)
                 : std::vector{BattlePoolCtrl::GetParticleName(std::string_view(hit.collider->Owner().Tag()))};
    for (const std::string& effect : effects) {
        if (!ResMgr::Has(effect, ResSuffix::prefab)) return GameLog::LogWarningFormat("没有找到特效：{0}", effect);
        PlayImpact(effect, target, hit);
    }
    if (weapon()) weapon()->PlayHitSound(*hit.collider);
}

void Bullet::PlayImpact(std::string_view effect, Ref<IDamagable> target, const RaycastHit& hit) {
    const Ref<IDamagableMonster> zone = target.As<IDamagableMonster>();
    const float size = zone ? zone->hurtEffectScale() : Random::Shared().Range(0.5f, 1.0f);
    SceneObject& struck = hit.collider->Owner();
    // Dividing by the struck object's scale evens it out: size 1 on an object of scale 2 passes
    // 0.5. Only x is read, so the scale is taken as uniform.
    SceneEffect::Allocate(effect)->Play(struck, hit.point, hit.normal * kImpactLift, AnglesOn(hit.normal),
                                        Vector3(size / struck.LocalScale().x));
}

Vector3 Bullet::AnglesOn(Vector3 normal) {
    return ToEuler(FromToRotation(kUp, normal));
}

bool Bullet::IsVictim(const IDamagable& target) const {
    return !IsOpponent(target);
}

// Victims and damage come from virtual methods, so a kind can change either without replacing the
// search.
void Bullet::Blast(Vector3 center) {
    for (const auto& [target, offset] : IExplosiveEx::GetIdamagables(center, damageRange, layerMask)) {
        if (!target || !IsVictim(*target)) continue;
        if (const Ptr<DamageInfo> record = GetDamageInfo(offset, target)) target->OnExplosionHurt(record);
    }
}

bool Bullet::TrySpend() {
    // The exchange returns the old flag: the first call finds false and gives true, and later ones
    // give false until OnAllocate resets it.
    return !std::exchange(isSpent_, true);
}

}  // namespace Game
