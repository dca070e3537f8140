/*
 * Carries a role's firearm from loading to the effects of a hit. When the main camera enters its
 * Shootable state, StartFire registers a fixed update; OnFixedUpdate checks the gates in each
 * physics step and passes on through OnStartFire to TryShoot, which limits the rate and calls
 * OnFire. OnFire casts rays from the camera or launches bullets from the muzzle. Figures,
 * ammunition and spread are read through BattleMediation, so the role and main camera must be in
 * place before firing. Init has to load the view first, as the shot, its effects and its sounds
 * all use it.
 */
#include "game/role/weapons/weapon4battle.h"

#include <array>
#include <string>
#include <string_view>

#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "framework/core/events/event_center.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/tasks/async.h"
#include "framework/resources/audio/audio.h"
#include "framework/resources/effects/scene_effect.h"
#include "game/battle/battle_listener_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/cameras/environment_camera.h"
#include "game/battle/controllers/battle_monster_ctrl.h"
#include "game/data/config/item_data.h"
#include "game/data/event_id.h"
#include "game/items/equipment/equipment_info.h"
#include "game/progression/player_system.h"
#include "game/progression/role/role_garnisher.h"
#include "game/progression/role/skin.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_data_ctrl.h"
#include "game/role/battle_role_equipment_ctrl.h"
#include "game/role/battle_role_hand.h"
#include "game/role/bullets/bullet.h"
#include "game/role/damage/damage_kinds.h"
#include "game/role/role_templates.h"
#include "game/scene/game_tag.h"
#include "game/startup/audio_system.h"
#include "game/startup/gm.h"

namespace Game {
namespace {

/// How far a shot strays, for each unit ahead and each unit of inaccuracy.
constexpr float kSpread = 0.01f;
// Length of the ray that finds the point a bullet flies to. If nothing lies within it, the bullet
// follows a view direction instead.
constexpr float kBulletAimDistance = 1000;
constexpr float kHitEffectLift = 0.2f;
/// An interval of exactly so many frames must not lose one to rounding.
constexpr double kTimeTolerance = 1e-4;

bool IsTargetNear() {
    return BattleMonsterCtrl::Instance().IsNearWithPlayer();
}

const RoleGarnisher& Decoration() {
    return *RoleGarnisher::GetEquipRoleGarnisher();
}

// A special decoration overrides the elemental look and the weapon's own hit sound and hit effect.
bool HasSpecialDecoration() {
    return Decoration().roleGarnisherData->type != RoleGarnisherType::Default;
}

bool ShowsElement(const WeaponData& row) {
    return row.damageType == DamageType::Elemental && !HasSpecialDecoration();
}

std::string SizeFlag(const WeaponData& row) {
    return row.weaponType == WeaponType::RPG ? "RPG" : RoleGarnisher::RoleGarnisherCommonFlag;
}

// An Elemental row with subtype X gives "Elemental_X", a part of the prefab names built below.
std::string ElementFlag(const WeaponData& row) {
    return EnumName(row.damageType) + "_" + row.damageSubType;
}

/// The tags that name what a surface is made of.
constexpr std::array kSurfaces{GameTag::Concrete, GameTag::Wood, GameTag::Metal,
                               GameTag::Dirt,     GameTag::Body, GameTag::Grass};

std::string SurfaceHitSound(std::string_view surface) {
    return Format("bs_explosion_{0}", ToLower(surface));
}

/// The sounds that its shots and hits ask for first, decoded while the battle loads. Without a hit sound of its own,
/// a hit sounds like the surface that it strikes.
void PreloadSounds(const WeaponData& row) {
    Audio::Preload(row.fireSound);
    Audio::Preload(row.hitSound);
    if (row.hitSound.empty()) {
        for (const GameTag surface : kSurfaces) {
            Audio::Preload(SurfaceHitSound(EnumName(surface)));
        }
    }
    const Ptr<RoleGarnisher> decoration = RoleGarnisher::GetEquipRoleGarnisher();
    if (!decoration) return;
    Audio::Preload(decoration->roleGarnisherData->fireSound);
    // The decoration's hit sounds stand in one string, parted by '@'. PlayHitSound picks one by
    // weapon type.
    for (const std::string& sound : Split(decoration->roleGarnisherData->hitSound, '@')) {
        Audio::Preload(sound);
    }
}

/// A tag that names no surface counts as none.
std::string SurfaceOf(const Collider& collider) {
    for (const GameTag tag : kSurfaces) {
        if (collider.Owner().Tag() == EnumName(tag)) return EnumName(tag);
    }
    return EnumName(GameTag::Untagged);
}

}  // namespace

Weapon4Battle::Weapon4Battle(int id, std::string guid, std::string entryInfo) {
    weaponInfo = New<WeaponInfo>(id, std::move(guid), std::move(entryInfo));
    basicData = weaponInfo->basicData;
    AddCoexist(WeaponState::Idle, {WeaponState::Shoot, WeaponState::Shooting});
    AddCoexist(WeaponState::Shooting, {WeaponState::Idle});
    // Shoot is removed at the end of the frame, so another shot may add it while an earlier one
    // still waits for its removal.
    AddStackable({WeaponState::Shoot});
}

Routine Weapon4Battle::Init() {
    BattleListenerMgr::Instance().RegisteListener(this);
    weaponView = InstantiateRolePart<WeaponView4Battle>(weaponInfo->itemData->prefabName, BattleMediation::weaponPost);
    weaponView->InitData(this);
    // While the view is inactive IsShown is false, which holds back firing and the camera's start
    // and stop.
    weaponView->Owner().SetActive(false);
    PreloadSounds(*basicData);

    const Ptr<Skin> skin = Skin::GetSkin(PlayerSystem::Instance().curSkin());
    roleHand = InstantiateRolePart<BattleRoleHand>("RoleHand_" + skin->skinData->skin, weaponView->roleHandTrans);
    weaponView->roleHand = roleHand;
    // The hands hang under the view and the gun then moves into the right hand, so it follows the
    // hand's motion. The hands must therefore be made before this line; the left hand is then tied
    // to its grip on the gun.
    GameObjectEx::SetParentZero(weaponView->weaponTrans, roleHand->rightHand);
    roleHand->SetLeftHandIK(weaponView->leftHandTrans);

    co_await NextFrame();
    // This is the last step of Init, after a frame's wait, so a kind that wants another value must
    // set it after awaiting this routine.
    weaponView->isAiming = true;
}

void Weapon4Battle::Dispose() {
    StopFire();
    isPauseFire = false;
}

void Weapon4Battle::OnPause() {
    weaponView->OnPause();
}

void Weapon4Battle::OnUnPause() {
    weaponView->OnUnPause();
}

Routine Weapon4Battle::TakeOut(Action callBack) {
    co_await weaponView->OnTakeOut();
    // Cleared after the view's routine has ended, so no shot is fired while the weapon is still
    // being taken out.
    isPutDown = false;
    callBack();
}

Routine Weapon4Battle::PutDown() {
    // Set before the wait, so that OnFixedUpdate holds fire at once although the update stays
    // registered until Dispose.
    isPutDown = true;
    co_await weaponView->OnPutDown();
    Dispose();
}

// When it fires

void Weapon4Battle::StartFire() {
    BattleMediation::role->AddStation(RoleState::AimingShootableObject);
    AddStation(WeaponState::Shooting);
    // StopNow takes this out again with an equal Bind, so both must name the same object and
    // method.
    GM::AddFixedUpdate(Bind(this, &Weapon4Battle::OnFixedUpdate));
}

void Weapon4Battle::StopFire(float delay) {
    // A hidden view leaves states and update as they are. Without any view the stop goes ahead.
    if (weaponView && !weaponView->IsActive()) return;
    if (delay > 0) {
        StartRoutine(StopAfter(delay));
    } else {
        StopNow();
    }
}

Routine Weapon4Battle::StopAfter(float delay) {
    co_await WaitForSeconds(delay);
    StopNow();
}

void Weapon4Battle::StopNow() {
    // The role may be gone by now, for instance after a delayed stop; the weapon still turns Idle
    // and leaves the update.
    if (const Ref<BattleRole> role = BattleMediation::role) {
        if (role->ContainsState(RoleState::Floating)) role->AddStation(RoleState::TakeWeaponIdle);
        role->RemoveStation(RoleState::AimingShootableObject);
    }
    AddStation(WeaponState::Idle);
    GM::RemoveFixedUpdate(Bind(this, &Weapon4Battle::OnFixedUpdate));
    // Runs after the update is removed, which lets a kind reset its firing mode for the next
    // start. Rifle clears its salvo and speed here.
    OnStopFire();
}

void Weapon4Battle::OnFixedUpdate() {
    // These gates only skip the step. The update stays registered, so firing goes on by itself
    // once they open, without a new StartFire.
    if (isPutDown || isExecuting_ || isPauseFire || !IsShown() || !weaponView->canFire()) return;
    // A shot needs its full cost: with a cost of 2 and 1 bullet left, nothing fires.
    if (!HasShotLeft() || BattleMediation::role->EquipmentCtrl->isSwitchingWeapon) return;
    OnStartFire();
}

void Weapon4Battle::OnStartFire() {
    TryShoot(weaponProperty().w_shootSpeed);
}

// Returns whether a shot was fired, so that a salvo can count real shots. At 10 a second, a shot
// at 5.0 sets the next to 5.1; a call at 5.08 is refused, while one at 5.09995 passes through the
// tolerance. The interval runs from the actual shot, so time lost to a late step is not caught up.
// A speed of zero or less never fires, which also keeps the division below valid.
bool Weapon4Battle::TryShoot(float shootSpeed) {
    const double now = Clock::RealTime();
    if (shootSpeed <= 0 || now + kTimeTolerance < nextFireTime_) return false;

    AddStation(WeaponState::Shoot);
    nextFireTime_ = now + 1.0 / shootSpeed;
    // Copied before OnFire, because GetDamageInfo packs this copy into the damage of the hits that
    // OnFire deals.
    weaponPropertyOnFire = weaponProperty();
    OnFire();
    PlayFireSound();
    StartRoutine(EndShot());
    return true;
}

Routine Weapon4Battle::EndShot() {
    co_await Async::WaitEndOfFrame();
    RemoveStation(WeaponState::Shoot);
}

// What a shot does

void Weapon4Battle::OnFire() {
    // A bullet would start behind a target that is this close.
    if (weaponView->ballisticType == BallisticType::Bullet && !IsTargetNear()) return FireBullets();

    // Reached by ray weapons, and by bullet weapons when a target is near. Each pass asks ShootDir
    // again, so pellets spread independently; a ray that strikes nothing within range has no
    // effect.
    for (int i = 0; i < basicData->fireBulletCount; ++i) {
        if (const auto hit = CastShot(ShootDir(), weaponProperty().w_shootRange)) HurtAlongRay(*hit);
    }
}

// The ray starts at ShootPoint, by default the camera and not the muzzle, so it strikes what the
// player sees in that direction. It is empty when nothing on the camera's hit layers is in reach.
std::optional<RaycastHit> Weapon4Battle::CastShot(Vector3 direction, float length) const {
    return Physics::Raycast(ShootPoint(), direction, length, BattleMediation::mainCamera->hitLayerMask);
}

void Weapon4Battle::HurtAlongRay(const RaycastHit& hit) {
    const Ref<IDamagable> target = hit.collider->Owner().GetComponent<IDamagable>();
    // Scenery has no IDamagable: it takes no damage and sends no event, but still gets its effect
    // and sound below. The event follows OnHurt, so its listeners run after the damage was dealt.
    if (target) {
        target->OnHurt(GetDamageInfo(target));
        EventCenter::SendEvent(EventType::Battle, EventID::HitSomthing, target, this);
    }
    const Ref<IDamagableMonster> monster = target.As<IDamagableMonster>();
    if (hit.collider) HitEffect(hit, monster ? monster->hurtEffectScale() : 1);
}

// The camera's ray finds the point and the bullet flies there from FirePoint, which makes up for
// the gap between eye and muzzle. With a hit at (0, 0, 10) and a muzzle at (1, 0, 0), the
// direction is (-1, 0, 10), normalized.
void Weapon4Battle::FireBullets() {
    for (int i = 0; i < basicData->fireBulletCount; ++i) {
        if (const auto hit = CastShot(ShootDir(), kBulletAimDistance)) {
            AllocateBullet(weaponView->bulletName, Normalized(hit->point - FirePoint()),
                           hit->collider->Owner().GetComponent<IAdsorbable>());
        } else {
            // ShootDir is asked anew, so this direction has its own spread and not that of the ray
            // that missed.
            AllocateBullet(weaponView->bulletName, ShootDir(), nullptr);
        }
    }
}

void Weapon4Battle::AllocateBullet(BulletName name, Vector3 dir, Ref<IAdsorbable> adsorbable) {
    // The start may be the camera when a target is near, but the rotation is that of the muzzle in
    // either case.
    Bullet::Allocate(GetBulletEffect(name), FirePoint(), weaponView->firePosition->Rotation(), dir, this, adsorbable);
}

Ptr<DamageInfo> Weapon4Battle::GetDamageInfo(Ref<IDamagable> target) {
    // The damage and direction are those at the time of this call, while the boxed figures are
    // those of the last shot. The two can differ if the role's figures have changed since.
    return DamageInfo::CreateDamageInfo<DamageInfo_RoleWeapon>(
        this, target, basicData->damageType, basicData->damageSubType, weaponProperty().w_damage, ShootDir(), 0,
        {basicData, Value::Box(weaponPropertyOnFire)});
}

const RoleChangableProperty& Weapon4Battle::weaponProperty() const {
    // A reference to the role's live figures. Code that needs them as they were at some moment
    // must copy them, as TryShoot does.
    return BattleMediation::role->DataCtrl->roleProperty;
}

int Weapon4Battle::CurBulletCount() const {
    return BattleMediation::role->DataCtrl->GetLeftBulletCount(basicData->bulletType);
}

Vector3 Weapon4Battle::ShootPoint() const {
    return BattleMediation::mainCamera->Owner().Position();
}

Vector3 Weapon4Battle::ShootDir() const {
    const SceneObject& eye = BattleMediation::mainCamera->Owner();
    // At close range the shot goes straight ahead without spread.
    if (IsTargetNear()) return eye.Forward();

    // With an inaccuracy of 5, x and y each lie within 0.05 of zero, so at 100 units ahead the
    // shot strays by up to 5 units on each axis. Both are drawn afresh, so keep the result if one
    // direction is needed twice.
    const float x = Random::Shared().Range(-kSpread, kSpread) * BattleMediation::currentRealInaccuracy;
    const float y = Random::Shared().Range(-kSpread, kSpread) * BattleMediation::currentRealInaccuracy;
    return Normalized(eye.DirectionToWorld({x, y, 1}));
}

Vector3 Weapon4Battle::FirePoint() const {
    return IsTargetNear() ? ShootPoint() : weaponView->firePosition->Position();
}

Ref<SceneObject> Weapon4Battle::location() const {
    return weaponView->Owner();
}

// Effects and sounds

std::string Weapon4Battle::GetFireEffect() const {
    const WeaponData& row = *basicData;
    // An elemental RPG with subtype X asks for "Elemental_X_RPG"; without the elemental look the
    // flag is just the weapon type's name.
    const std::string flag = ShowsElement(row) ? ElementFlag(row) + "_" + SizeFlag(row) : EnumName(row.weaponType);
    return Decoration().GetPrefabName(RoleGarnisherApply::Fire, flag);
}

std::string Weapon4Battle::GetBulletEffect(BulletName name) const {
    const std::string element = ShowsElement(*basicData) ? "_" + ElementFlag(*basicData) : "";
    return Decoration().GetPrefabName(RoleGarnisherApply::Bullet, EnumName(name) + element);
}

std::vector<std::string> Weapon4Battle::GetHitEffect(const Collider& collider) const {
    const WeaponData& row = *basicData;
    if (HasSpecialDecoration()) return {Decoration().GetPrefabName(RoleGarnisherApply::Hit, SizeFlag(row))};

    // The order decides: the element, if shown, replaces this flag, an RPG ignores the surface,
    // and only the remaining weapons look at what they struck.
    std::string flag = row.weaponType == WeaponType::RPG ? SizeFlag(row) : SurfaceOf(collider);
    if (ShowsElement(row)) flag = ElementFlag(row) + "_" + SizeFlag(row);
    return {RoleGarnisher::GetDefaultPrefabName(RoleGarnisherApply::Hit, flag)};
}

/// The effect sits on what was struck, so that it moves with it, at the given size whatever that object's own scale.
void Weapon4Battle::HitEffect(const RaycastHit& hit, float scale) const {
    SceneObject& struck = hit.collider->Owner();
    // Turns the effect's up axis onto the surface normal, so that it stands out from a wall as it
    // does from a floor.
    const Vector3 angles = ToEuler(FromToRotation(kUp, hit.normal));
    for (const std::string& name : GetHitEffect(*hit.collider)) {
        const Ref<SceneEffect> effect = SceneEffect::Allocate(name);
        // An effect that could not be had is skipped; the sound below still plays.
        if (effect) {
            // Dividing by the struck object's scale cancels it: at scale 2 and a wanted size of 1,
            // the effect gets 0.5. Only x is read, so this relies on an even, nonzero scale.
            effect->Play(struck, hit.point, hit.normal * kHitEffectLift, angles,
                         Vector3(scale / struck.LocalScale().x));
        }
    }
    PlayHitSound(*hit.collider);
}

void Weapon4Battle::PlayFireSound() const {
    // The weapon's sound and the decoration's are both played when both are set. An empty string,
    // "0" and "null" all mean no sound.
    for (const std::string& sound : {basicData->fireSound, Decoration().roleGarnisherData->fireSound}) {
        if (sound.empty() || sound == "0" || sound == "null") continue;
        AudioSystem::PlayAudio(sound, weaponView->firePosition->Position());
    }
}

// One source wins, in this order: special decoration, the weapon's own sound, the surface. The
// first two play at the muzzle, the last at the struck object; a surface without a known tag is
// silent.
void Weapon4Battle::PlayHitSound(const Collider& collider) const {
    const Vector3 muzzle = weaponView->firePosition->Position();
    if (HasSpecialDecoration()) {
        const std::vector<std::string> sounds = Split(Decoration().roleGarnisherData->hitSound, '@');
        const std::size_t choice = basicData->weaponType == WeaponType::RPG ? 0 : 1;
        // From "a@b" an RPG plays a and the others play b. If the list holds just "a", the others
        // stay silent.
        if (choice < sounds.size()) AudioSystem::PlayAudio(sounds[choice], muzzle);
    } else if (!basicData->hitSound.empty()) {
        AudioSystem::PlayAudio(basicData->hitSound, muzzle);
    } else if (const std::string surface = SurfaceOf(collider); surface != EnumName(GameTag::Untagged)) {
        AudioSystem::PlayAudio(SurfaceHitSound(surface), collider.Owner().Position());
    }
}

// Reactions

void Weapon4Battle::OnAddStateSuccess(WeaponState state, const Args& args) {
    EventCenter::SendEvent(EventType::Battle, EventID::WeaponAddState, state, this, args);
}

void Weapon4Battle::OnRemoveStateSuccess(WeaponState state, const Args& args) {
    EventCenter::SendEvent(EventType::Battle, EventID::WeaponRemoveState, state, this, args);
}

void Weapon4Battle::OnMainCameraAddState(MainCameraState state, const Args&) {
    if (state == MainCameraState::Shootable && IsShown()) StartFire();
}

void Weapon4Battle::OnMainCameraRemoveState(MainCameraState state, const Args&) {
    if (state == MainCameraState::Shootable && IsShown()) StopFire(BattleMediation::mainCamera->stopFiredelayTime);
}

void Weapon4Battle::OnRoleAddState(RoleState state, const Args&) {
    if (!IsShown()) return;
    // Blocks shots in OnFixedUpdate without stopping the fire, so they resume once the execution
    // ends.
    if (state == RoleState::Execute) isExecuting_ = true;
    if (state == RoleState::Death) StopFire();
}

void Weapon4Battle::OnRoleRemoveState(RoleState state, const Args&) {
    // Cleared even when the weapon is hidden, or one put away during an execution would stay
    // blocked when shown again.
    if (state == RoleState::Execute) isExecuting_ = false;
}

void Weapon4Battle::OnBattleFlowExit() {
    // Undoes the registration made in Init.
    BattleListenerMgr::Instance().UnRegisteListener(this);
}

}  // namespace Game
