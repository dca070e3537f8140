// How the PVP opponent fires: the rate and modes of the weapon in hand, bullets, rays and rockets, the weapon switch,
// and the effects and sounds, whose names follow the matched player's decoration.

#include <algorithm>
#include <cmath>

#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/physics/physics.h"
#include "framework/core/log/game_log.h"
#include "framework/resources/effects/scene_effect.h"
#include "framework/resources/loading/res_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/cameras/environment_camera.h"
#include "game/modes/pvp/pvp_role.h"
#include "game/modes/pvp/pvp_role_view.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/modules/frame_monster_view.h"
#include "game/monsters/monster_component.h"
#include "game/progression/role/role_garnisher.h"
#include "game/role/bullets/bullet.h"
#include "game/role/damage/damage_kinds.h"
#include "game/startup/audio_system.h"

namespace Game {
namespace {

/// How far a shot strays, for each unit ahead and each unit of inaccuracy.
constexpr float kSpread = 0.01f;
// How far a shotgun or sniper ray reaches before it counts as a miss.
constexpr float kRayLength = 300;
// Lifts a hit effect off the surface along its normal, so that it does not sit inside the surface.
constexpr float kHitEffectLift = 0.2f;
// How far before the present nextFireTime is put once it has fallen more than an interval behind,
// so that the shot goes off in the same call.
constexpr float kCatchUp = 0.02f;
// Seconds between the end of the take-out clip and the moment when the opponent may fire again.
constexpr float kAfterTakeOut = 1;
/// Muzzle flashes draw over the world.
constexpr int kFlashLayer = 31;
// Offsets shorter than this give no direction, since normalising them would divide by almost zero.
constexpr float kNear = 0.00001f;

float Now() {
    return static_cast<float>(Clock::Time());
}

/// The matched player's decoration; the first row's when the snapshot names one that the table lacks.
Ptr<RoleGarnisher> Decoration(const PVPRole& role) {
    // Without match data the row is null, so the first lookup already asks for the fallback. The
    // result can still be null, and the callers test for that.
    const Ptr<PlayerRoleGarnisherData> row = role.matchData ? role.matchData->garnisherData : nullptr;
    if (const Ptr<RoleGarnisher> worn = RoleGarnisher::GetEquipRoleGarnisher(row)) return worn;
    return RoleGarnisher::GetEquipRoleGarnisher(nullptr);
}

// Reads through the decoration's row, so callers test the decoration for null first.
bool IsSpecial(const RoleGarnisher& decoration) {
    return decoration.roleGarnisherData->type != RoleGarnisherType::Default;
}

// Rockets have effects of their own; the other weapon types share the common flag.
std::string SizeFlag(const WeaponData& row) {
    return row.weaponType == WeaponType::RPG ? "RPG" : RoleGarnisher::RoleGarnisherCommonFlag;
}

// Used for elemental rows: the damage type's name, an underscore, then the sub type.
std::string ElementFlag(const WeaponData& row) {
    return EnumName(row.damageType) + "_" + row.damageSubType;
}

bool IsElemental(const WeaponData& row) {
    return row.damageType == DamageType::Elemental;
}

// Brings an angle into one positive turn. fmod keeps the sign of its argument, hence the added
// 360: -90 becomes 270, and 450 becomes 90.
float Wrapped(float degrees) {
    const float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0 ? wrapped + 360 : wrapped;
}

}  // namespace

// The weapon

void PVPRoleWeapon::SetView(Ref<PVPRoleWeaponView> model) {
    // Takes the type, bullet and muzzle from the model. A null model clears the view and leaves
    // the other fields as they were. A model without a shoot point uses its own object as the
    // muzzle, so that firing still has a position.
    view = model;
    if (!model) return;
    weaponType = model->weaponType;
    bulletType = model->bulletType;
    shootPoint = model->shootPoint ? model->shootPoint : Ref<SceneObject>(&model->Owner());
    leftHand = model->leftHand;
}

void PVPRoleWeapon::SetVisible(bool isVisible) {
    if (view) view->Owner().SetActive(isVisible);
}

const IDamageBoost* PVPRoleWeapon::damageBoost() const {
    return role && role->dataCtrl ? &role->dataCtrl->roleProperty : nullptr;
}

// A larger w_accuracy means a wider stray. At 5, x and y each lie within 0.05 for one unit ahead,
// just under 3 degrees; at 0, or without a role, the shot goes straight. Each call draws new
// random numbers, so two calls give two directions. Without a shoot point the result is the
// world's forward axis.
Vector3 PVPRoleWeapon::ShootDir() const {
    if (!shootPoint) return Vector3(0, 0, 1);
    const float accuracy = role && role->dataCtrl ? role->dataCtrl->roleProperty.w_accuracy : 0;
    const float x = Random::Shared().Range(-kSpread, kSpread) * accuracy;
    const float y = Random::Shared().Range(-kSpread, kSpread) * accuracy;
    return Normalized(shootPoint->DirectionToWorld({x, y, 1}));
}

// Needs role and its dataCtrl to be set. The weapon's row and the role's current figures travel
// with the damage as extra arguments.
Ptr<DamageInfo> PVPRoleWeapon::GetDamageInfo(Ref<IDamagable> damagable) {
    const RoleChangableProperty& figures = role->dataCtrl->roleProperty;
    return DamageInfo::CreateDamageInfo<DamageInfo_RoleWeapon>(this, damagable, weaponData->damageType,
                                                               weaponData->damageSubType, figures.w_damage, ShootDir(),
                                                               0, {weaponData, Value::Box(figures)});
}

// The controller picks the names by the weapon it holds at the time of this call, which after a
// switch need not be this one.
std::vector<std::string> PVPRoleWeapon::GetHitEffect(const Collider& collider) const {
    return role && role->equipmentCtrl ? role->equipmentCtrl->GetHitEffect(collider) : std::vector<std::string>{};
}

void PVPRoleWeapon::PlayHitSound(const Collider& collider) const {
    if (role && role->equipmentCtrl) role->equipmentCtrl->PlayHitSound(collider);
}

// Firing

void PVPRoleEquipmentCtrl::Fire() {
    // Called on every tick while the opponent faces its target; the pacing below decides whether a
    // call becomes a shot. Nothing is fired during a weapon switch.
    if (isSwitchWeapons || !curWeapon || !curWeapon->CanFire()) return;
    const WeaponData& row = *curWeapon->weaponData;
    // Line and burst rifles keep their own pace and call OnFireBase themselves, so they must not
    // go on to the code below.
    if (curWeapon->weaponType == WeaponType::Rifle && row.shootMode != ShootMode::Rifle_Auto) return RifleFire();

    const float now = Now();
    // The rate is in shots per second: 4 gives an interval of 0.25. It has to be above zero, or
    // the infinite interval would put nextFireTime out of reach.
    const float interval = 1 / role->dataCtrl->roleProperty.w_shootSpeed;
    // With an interval of 0.25, a time of 10 and nextFireTime at 9, it moves to 9.98, the shot
    // passes the next test, and the following one is due at 10.25. Shots missed during a pause are
    // not made up.
    if (nextFireTime < now - interval) nextFireTime = now - kCatchUp;
    if (now <= nextFireTime) return;
    nextFireTime = now + interval;
    switch (curWeapon->weaponType) {
        case WeaponType::RPG:
            RPGFire();
            break;
        case WeaponType::ShotGun:
        case WeaponType::Sniper:
            ShotGunFire();
            break;
        default:
            // Automatic rifles end up here, as do types without a case of their own.
            FireBullet(curWeapon->weaponType == WeaponType::Pistol ? BulletName::Bullet_Pistol
                                                                   : BulletName::Bullet_Rifle);
            break;
    }
    // Runs once for each shot, not for each ray: a shotgun blast of eight rays makes one sound and
    // costs one CostBullet call.
    OnFireBase();
}

// Fire sends automatic rifles elsewhere, so a mode that is neither line nor burst does not shoot.
void PVPRoleEquipmentCtrl::RifleFire() {
    switch (curWeapon->weaponData->shootMode) {
        case ShootMode::Rifle_Line:
            return ShootModeLine();
        case ShootMode::Rifle_NCount:
            return ShootModeNCount();
        default:
            return;
    }
}

// Fires bursts of nCount shots with a pause of nCountInterval after the last one. With nCount at
// 3, the third shot brings curCount to 3 and later calls return early. The first call after the
// pause merely resets the count, and the call after that can shoot. curCount, lastTime and
// nextFireTime are shared with ShootModeLine.
void PVPRoleEquipmentCtrl::ShootModeNCount() {
    const float now = Now();
    if (curCount >= nCount) {
        if (now - lastTime >= nCountInterval) curCount = 0;
        return;
    }
    const float interval = 1 / role->dataCtrl->roleProperty.w_shootSpeed;
    if (nextFireTime < now - interval) nextFireTime = now - kCatchUp;
    if (now <= nextFireTime) return;
    nextFireTime = now + interval;
    ++curCount;
    lastTime = now;
    OnFireBase();
    FireBullet(BulletName::Bullet_Rifle);
}

// Fires at a rate that climbs while the trigger is held. From curSpeed 1 and lineAddRate 2, half a
// second of calls brings the rate to 2 and cuts the interval from 1 second to 0.5.
void PVPRoleEquipmentCtrl::ShootModeLine() {
    const float now = Now();
    // A ramp that starts at no rate would never fire, and its interval would push every weapon's next shot away.
    if (curSpeed > 0) {
        const float interval = 1 / curSpeed;
        if (nextFireTime < now - interval) nextFireTime = now - kCatchUp;
        if (now > nextFireTime) {
            nextFireTime = now + interval;
            ++curCount;
            lastTime = now;
            OnFireBase();
            FireBullet(BulletName::Bullet_Rifle);
        }
    }
    // Grows on calls that do not shoot too, which is how a ramp at zero gets going. It adds a
    // whole frame's time per call, so it expects one call per frame. The role's own rate is the
    // ceiling.
    curSpeed = std::min(curSpeed + lineAddRate * static_cast<float>(Clock::DeltaTime()),
                        role->dataCtrl->roleProperty.w_shootSpeed);
}

// The part that all weapon types share once a shot is let off: sound, flash, animation and
// ammunition.
void PVPRoleEquipmentCtrl::OnFireBase() {
    PlayShootSound();
    ShowMuzzleFlash(true);
    if (role->pvpRoleView) role->pvpRoleView->DoShoot();
    if (curWeapon) curWeapon->CostBullet();
}

// Gives the world origin when there is no weapon or shoot point, so code that launches something
// checks both first.
Vector3 PVPRoleEquipmentCtrl::MuzzlePosition() const {
    return curWeapon && curWeapon->shootPoint ? curWeapon->shootPoint->Position() : Vector3(0);
}

// The bullet is turned like the shoot point, while its flight direction comes from ShootDir and
// may stray from that.
void PVPRoleEquipmentCtrl::FireBullet(BulletName bulletName) {
    if (!curWeapon || !curWeapon->shootPoint) return;
    Bullet::Allocate(GetBulletEffect(bulletName), MuzzlePosition(), curWeapon->shootPoint->Rotation(),
                     curWeapon->ShootDir(), curWeapon, *role);
}

// Aims the rocket at the target's chest without any stray. The direction stays zero when there is
// no target, no chest point, or the chest is at the muzzle itself.
void PVPRoleEquipmentCtrl::OnRPGFire() {
    if (!curWeapon || !curWeapon->shootPoint) return;
    Vector3 dir(0);
    const Ref<FrameMonster> target = role->targetMonster;
    if (target && target->View && target->View->MonoComponent && target->View->MonoComponent->chestPont) {
        const Vector3 offset = target->View->MonoComponent->chestPont->Position() - MuzzlePosition();
        if (glm::length(offset) >= kNear) dir = Normalized(offset);
    }
    Bullet::Allocate(GetBulletEffect(BulletName::Bullet_RPG), MuzzlePosition(), curWeapon->shootPoint->Rotation(), dir,
                     curWeapon, *role);
}

// Hits at once by ray instead of sending out bullets; snipers use it as well. The main camera
// supplies the layers that can be hit, so without it no ray is cast.
void PVPRoleEquipmentCtrl::ShotGunFire() {
    if (!curWeapon || !curWeapon->shootPoint || !BattleMediation::mainCamera) return;
    const LayerMask mask = BattleMediation::mainCamera->hitLayerMask;
    for (int i = 0; i < curWeapon->weaponData->fireBulletCount; ++i) {
        // The first ray goes dead straight and the others stray: a fireBulletCount of 8 gives one
        // straight and seven strayed, and a count of 1 has no stray at all.
        const Vector3 dir = i == 0 ? curWeapon->shootPoint->Forward() : curWeapon->ShootDir();
        const auto hit = Physics::Raycast(MuzzlePosition(), dir, kRayLength, mask);
        if (!hit || !hit->collider) continue;
        const Quaternion rot = FromToRotation(kUp, hit->normal);
        // Null for walls and other things that take no damage; they still get the effect and the
        // sound.
        const Ref<IDamagable> target = hit->collider->Owner().GetComponent<IDamagable>();
        if (target) target->OnHurt(curWeapon->GetDamageInfo(target));
        const Ref<IDamagableMonster> monster = target.As<IDamagableMonster>();
        HitEffect(*hit, hit->point, rot, monster ? monster->hurtEffectScale() : 1, false);
    }
}

// Choosing and switching

Routine PVPRoleEquipmentCtrl::DoSwitchWeapon() {
    // Fire refuses to shoot while this is set, and the weapon leaf keeps running until it is
    // cleared, so each way out of the routine clears it.
    isSwitchWeapons = true;
    // Used for the choice when there is no target to measure.
    float distance = 1;
    if (role->IsGetTarget() && role->pvpRoleView) {
        distance = glm::distance(role->pvpRoleView->Owner().Position(), role->targetMonster->location()->Position());
    }
    const WeaponType target = ChooseWeaponType(distance);
    // The right weapon is already in hand: no clips are played, but the firing values are still
    // updated.
    if (curWeapon && curWeapon->weaponType == target) {
        isSwitchWeapons = false;
        UpdateValueOnSwitchWeapon();
        co_return;
    }

    const Ref<PVPRoleView> view = role->pvpRoleView;
    if (view) view->StopIk();
    // Play's result is the time to wait, so the old model stays visible until it has been put
    // down. Without a view the wait is zero.
    co_await WaitForSeconds(view ? view->Play("AIPlayer@" + role->WeaponGroup() + "PutDown") : 0);
    for (const Ptr<PVPRoleWeapon>& weapon : role->weapons) {
        const bool isChosen = weapon->weaponType == target;
        weapon->SetVisible(isChosen);
        // curWeapon keeps its old value if no weapon has the chosen type; among several, the last
        // one wins.
        if (isChosen) curWeapon = weapon;
    }
    co_await WaitForSeconds(view ? view->Play("AIPlayer@" + role->WeaponGroup() + "TakeOut") : 0);
    role->AddStation(PVPRoleState::FightIdle);
    co_await WaitForSeconds(kAfterTakeOut);
    UpdateValueOnSwitchWeapon();
    isSwitchWeapons = false;
    // Nothing waits after the last pause, so the cleared flag and the new weapon's figures take
    // effect in the same step.
    role->dataCtrl->SwitchRoleProperty(target);
    GameLog::LogFormat("pvp系统--->>>AI切换武器：{0} 结束", EnumName(target));
}

// Effects and sounds

void PVPRoleEquipmentCtrl::PlayShootSound() const {
    if (!curWeapon) return;
    const Vector3 muzzle = MuzzlePosition();
    if (!curWeapon->weaponData->fireSound.empty()) AudioSystem::PlayAudio(curWeapon->weaponData->fireSound, muzzle);
    const Ptr<RoleGarnisher> decoration = Decoration(*role);
    // Because of the literal, both branches give a temporary string, which this reference keeps
    // alive to the end of the method.
    const std::string& extra = decoration ? decoration->roleGarnisherData->fireSound : "";
    // The weapon's own sound has already played; this one is added to it. A "0" in the table
    // counts as no sound.
    if (!extra.empty() && extra != "0") AudioSystem::PlayAudio(extra, muzzle);
}

// Keeps one flash per weapon type and plays it again at each shot. Hiding switches all of them off
// but leaves them in the map for later.
void PVPRoleEquipmentCtrl::ShowMuzzleFlash(bool value) {
    if (!value) {
        for (const auto& [kind, flash] : muzzleFlash) {
            if (flash) flash->Owner().SetActive(false);
        }
        return;
    }
    if (!curWeapon || !curWeapon->shootPoint) return;
    // Creates an empty slot when there is none, and the reference lets the code below fill it. If
    // that fails, the slot stays empty and the next shot tries again.
    Ref<SceneEffect>& flash = muzzleFlash[curWeapon->weaponType];
    if (!flash) {
        const std::string name = GetFireEffect();
        if (!ResMgr::Has(name, ResSuffix::prefab)) return;
        flash = SceneEffect::Allocate(name, SceneEffect::kUntilRecycled);
        if (!flash) return;
        flash->Owner().SetLayer(kFlashLayer);
        // Reaches direct children; parts nested deeper keep their own layer.
        for (const Ref<SceneObject>& part : flash->Owner().Children()) {
            if (part) part->SetLayer(kFlashLayer);
        }
    }
    flash->Play(curWeapon->shootPoint, Vector3(0), Vector3(0), Vector3(1));
}

// A special decoration is looked up by weapon type alone. A default one shows the element as well:
// an elemental RPG gives damage type, sub type and RPG, joined by underscores. Needs a current
// weapon.
std::string PVPRoleEquipmentCtrl::GetFireEffect() const {
    const Ptr<RoleGarnisher> decoration = Decoration(*role);
    const WeaponData& row = *curWeapon->weaponData;
    std::string flag = EnumName(curWeapon->weaponType);
    if (decoration && !IsSpecial(*decoration)) {
        flag = IsElemental(row) ? ElementFlag(row) + "_" + SizeFlag(row) : EnumName(row.weaponType);
    }
    return decoration ? decoration->GetPrefabName(RoleGarnisherApply::Fire, flag)
                      : RoleGarnisher::GetDefaultPrefabName(RoleGarnisherApply::Fire, flag);
}

// Puts the bullet's name before the element, unlike GetFireEffect, which starts with the element.
// A special decoration hides the element. Callers make sure that a weapon is in hand.
std::string PVPRoleEquipmentCtrl::GetBulletEffect(BulletName bulletName) const {
    const Ptr<RoleGarnisher> decoration = Decoration(*role);
    const WeaponData& row = *curWeapon->weaponData;
    const bool showsElement = decoration && !IsSpecial(*decoration) && IsElemental(row);
    const std::string flag = showsElement ? EnumName(bulletName) + "_" + ElementFlag(row) : EnumName(bulletName);
    return decoration ? decoration->GetPrefabName(RoleGarnisherApply::Bullet, flag)
                      : RoleGarnisher::GetDefaultPrefabName(RoleGarnisherApply::Bullet, flag);
}

// The default effect comes first and a special decoration adds a second. The surface's tag picks
// the default one, except that rockets use their own flag and an elemental weapon overrides both.
std::vector<std::string> PVPRoleEquipmentCtrl::GetHitEffect(const Collider& collider) const {
    if (!curWeapon) return {};
    const WeaponData& row = *curWeapon->weaponData;
    std::string flag = row.weaponType == WeaponType::RPG ? "RPG" : collider.Owner().Tag();
    if (IsElemental(row)) flag = ElementFlag(row) + "_" + SizeFlag(row);
    std::vector<std::string> names{RoleGarnisher::GetDefaultPrefabName(RoleGarnisherApply::Hit, flag)};
    const Ptr<RoleGarnisher> decoration = Decoration(*role);
    if (decoration && IsSpecial(*decoration)) {
        names.push_back(decoration->GetPrefabName(RoleGarnisherApply::Hit, SizeFlag(row)));
    }
    return names;
}

// Needs a hit with a collider. Names without a prefab are skipped, for instance for a tag that has
// no effect of its own, and the sound plays even if no effect was shown.
void PVPRoleEquipmentCtrl::HitEffect(const RaycastHit& hit, Vector3 contact, Quaternion rot, float rScale,
                                     bool showBulletHole) {
    const Vector3 angles = ToEuler(rot);
    const Vector3 direction(Wrapped(angles.x), Wrapped(angles.y), Wrapped(angles.z));
    const Ref<SceneObject> parent = &hit.collider->Owner();
    const float parentScale = parent->LocalScale().x;
    for (const std::string& name : GetHitEffect(*hit.collider)) {
        if (!ResMgr::Has(name, ResSuffix::prefab)) continue;
        const Ref<SceneEffect> effect = SceneEffect::Allocate(name);
        if (!effect) continue;
        effect->Play(parent, contact, hit.normal * kHitEffectLift, direction,
                     Vector3(parentScale != 0 ? rScale / parentScale : rScale));
    }
    PlayHitSound(*hit.collider);
}

// Tries the special decoration, then the weapon's row, then the surface, and stops at the first
// that applies, even if that one turns out silent.
void PVPRoleEquipmentCtrl::PlayHitSound(const Collider& collider) const {
    if (!curWeapon) return;
    const WeaponData& row = *curWeapon->weaponData;
    const Ptr<RoleGarnisher> decoration = Decoration(*role);
    std::string sound;
    if (decoration && IsSpecial(*decoration)) {
        const std::vector<std::string> parts = Split(decoration->roleGarnisherData->hitSound, '@');
        // A decoration's entry holds the rocket's sound before the '@' and the other weapons'
        // after it. From "a@b" a rifle plays b; from a plain "a" it plays nothing.
        const std::size_t choice = row.weaponType == WeaponType::RPG ? 0 : 1;
        if (choice < parts.size()) sound = parts[choice];
    } else if (!row.hitSound.empty()) {
        sound = row.hitSound;
    } else {
        const std::string& tag = collider.Owner().Tag();
        if (!tag.empty() && tag != "Untagged") {
            // Heard at the object that was hit, whereas the other hit sounds play at the muzzle. A
            // tag "Metal" gives bs_explosion_metal.
            AudioSystem::PlayAudio(Format("bs_explosion_{0}", ToLower(tag)), collider.Owner().Position());
        }
        return;
    }
    if (!sound.empty()) AudioSystem::PlayAudio(sound, MuzzlePosition());
}

}  // namespace Game
