/*
 * Defines how the kinds of firearm differ and creates the one that a weapon's table row asks for.
 * Weapon4Battle keeps the gates and the rate limit; the kinds override its hooks: OnStartFire for
 * when to try a shot, OnFire for what the shot does, and ShootDir or the effect names for details.
 * OnFire is called by TryShoot, so it runs once for each shot that was due. The classes are local
 * to this unit, so the factory at the end is the way to get one.
 */
#include <algorithm>

#include "engine/base/text.h"
#include "engine/core/clock.h"
#include "engine/physics/physics.h"
#include "framework/core/events/event_center.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/resources/vibrations.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/cameras/environment_camera.h"
#include "game/data/data_system.h"
#include "game/progression/role/role_garnisher.h"
#include "game/role/bullets/bullet.h"
#include "game/role/weapons/weapon4battle.h"

namespace Game {
namespace {

// The middle of the view without the spread that the base ShootDir adds.
Vector3 ViewDirection() {
    return BattleMediation::mainCamera->Owner().Forward();
}

std::string DefaultBullet(BulletName name, const std::string& variant) {
    return RoleGarnisher::GetDefaultPrefabName(RoleGarnisherApply::Bullet, EnumName(name) + "_" + variant);
}

class Pistol final : public Weapon4Battle {
public:
    using Weapon4Battle::Weapon4Battle;
};

/// Fires evenly, in salvos, or ever faster.
class Rifle : public Weapon4Battle {
public:
    Rifle(int id, const std::string& guid, const std::string& entryInfo) : Weapon4Battle(id, guid, entryInfo) {
        // The arguments depend on the mode. For Rifle_NCount, "3_0.5" means salvos of 3 with half
        // a second between them; for Rifle_Line, "2_4" starts at 2 shots a second and gains 4 each
        // second.
        std::vector<std::string> args = Split(basicData->shootModeArgs, '_');
        // Fills in missing arguments with zero, so that both indexes below exist even for an empty
        // string.
        args.resize(2, "0");
        if (basicData->shootMode == ShootMode::Rifle_Line) {
            lineInitSpeed_ = ToFloat(args[0]);
            lineAddRate_ = ToFloat(args[1]);
            curSpeed_ = lineInitSpeed_;
        } else if (basicData->shootMode == ShootMode::Rifle_NCount) {
            nCount_ = ToInt(args[0]);
            nCountInterval_ = ToFloat(args[1]);
        }
    }

protected:
    void OnFire() override {
        Weapon4Battle::OnFire();
        // Counts shots, not the rays or bullets that one shot sends out.
        ++BattleMediation::shootCounts;
    }

private:
    void OnStartFire() override {
        if (basicData->shootMode == ShootMode::Rifle_Auto) Weapon4Battle::OnStartFire();
        if (basicData->shootMode == ShootMode::Rifle_Line) ShootModeLine();
        if (basicData->shootMode == ShootMode::Rifle_NCount) ShootModeNCount();
    }

    // The next start begins with a full salvo and at the initial speed.
    void OnStopFire() override {
        curCount_ = 0;
        curSpeed_ = lineInitSpeed_;
    }

    // The speed grows in each step that may fire, whether or not a shot was due, so a start at 0
    // still gets going. With "2_4" and a role speed of 10, it reaches 6 when the added times sum
    // to one second and 10 after two, where it stays.
    void ShootModeLine() {
        TryShoot(curSpeed_);
        curSpeed_ = std::min(curSpeed_ + lineAddRate_ * Clock::UnscaledDeltaTime(), weaponProperty().w_shootSpeed);
    }

    // After a full salvo, steps fire nothing until the interval since its last shot has passed.
    // The step that clears the count does not fire either; the next one may. The count must be at
    // least 1, since with 0 the first branch is taken each time and no shot comes.
    void ShootModeNCount() {
        if (curCount_ >= nCount_) {
            if (Clock::RealTime() - lastTime_ >= nCountInterval_) curCount_ = 0;
        } else if (TryShoot(weaponProperty().w_shootSpeed)) {
            ++curCount_;
            lastTime_ = Clock::RealTime();
        }
    }

    int nCount_ = 0;
    float nCountInterval_ = 0;
    int curCount_ = 0;
    double lastTime_ = 0;
    float lineInitSpeed_ = 0;
    float lineAddRate_ = 0;
    float curSpeed_ = 0;
};

class Rifle_Electricity final : public Rifle {
public:
    using Rifle::Rifle;

    // The name is fixed, so the equipped decoration does not change this muzzle effect.
    std::string GetFireEffect() const override { return "Particle_Muzzle_Rifle_Electricity"; }
    std::string GetBulletEffect(BulletName name) const override { return DefaultBullet(name, "Electricity"); }

private:
    void OnFire() override {
        // Launches bullets whatever the ballistic type and even when a target is near; FirePoint
        // then starts them at the camera. This bypasses Rifle's OnFire, hence the count of its own
        // below.
        FireBullets();
        ++BattleMediation::shootCounts;
    }
};

/// Its first pellet always hits the centre of the view.
class ShotGun : public Weapon4Battle {
public:
    using Weapon4Battle::Weapon4Battle;

private:
    static constexpr float kRange = 300;

    void OnFire() override {
        for (int i = 0; i < basicData->fireBulletCount; ++i) {
            // Uses the fixed range in place of the role's w_shootRange. Pellets after the first
            // take a fresh spread each.
            if (const auto hit = CastShot(i == 0 ? ViewDirection() : ShootDir(), kRange)) OnPelletHit(*hit);
        }
    }

    virtual void OnPelletHit(const RaycastHit& hit) { HurtAlongRay(hit); }
};

/// Its pellets are sticky charges.
class ShotGun_Viscoelastic final : public ShotGun {
public:
    using ShotGun::ShotGun;

private:
    void OnPelletHit(const RaycastHit& hit) override {
        // The charge starts at the struck point with a zero direction. Nothing is hurt here,
        // unlike with the plain shotgun, and a pellet that hits nothing leaves no charge.
        Bullet::Allocate("Particle_ShotGun_Viscoelastic", hit.point, weaponView->firePosition->Rotation(), Vector3(0),
                         this, nullptr);
    }
};

class RPG : public Weapon4Battle {
public:
    using Weapon4Battle::Weapon4Battle;

private:
    static constexpr float kAimDistance = 1000;
    /// Towards anything closer, the rocket would leave the muzzle sideways.
    static constexpr float kLeastAimDistance = 3;

    void OnFire() override {
        // Sends one rocket, whatever the row's fireBulletCount says.
        const Vector3 muzzle = weaponView->firePosition->Position();
        const auto hit = CastShot(ShootDir(), kAimDistance);
        const bool isAimed = hit && glm::distance(muzzle, hit->point) >= kLeastAimDistance;
        // A hit 2 units from the muzzle is below the least distance, so the rocket flies along
        // ShootDir instead, as it does when nothing was hit.
        AllocateBullet(BulletName::Bullet_RPG, isAimed ? Normalized(hit->point - muzzle) : ShootDir(), nullptr);
        EventCenter::SendEvent(MEventType::Common, MEventID::Vibrations, VibrationsType::Heavy);
    }
};

class RPG_Fission final : public RPG {
public:
    using RPG::RPG;

    std::string GetBulletEffect(BulletName name) const override { return DefaultBullet(name, "Fission"); }
};

class Sniper final : public Weapon4Battle {
public:
    using Weapon4Battle::Weapon4Battle;

    // Keeps each shot exact, at any distance and inaccuracy.
    Vector3 ShootDir() const override { return ViewDirection(); }

    Routine Init() override {
        // Must be awaited first: the base Init ends by setting isAiming to true, which would undo
        // the line below.
        co_await Weapon4Battle::Init();
        weaponView->isAiming = false;
    }
};

}  // namespace

Ptr<Weapon4Battle> WeaponFactory::CreateWeapon4Battle(int weaponId, const std::string& guid,
                                                      const std::string& entryInfo) {
    const Ptr<WeaponData> row = DataSystem::GetConfigTable<WeaponData>()->Where(
        [weaponId](const WeaponData& data) { return data.ID == weaponId; });
    if (!row) return nullptr;

    // Chooses between the plain and the special class of a type. With one class given, Special is
    // the same as Plain and the flag makes no difference.
    const auto create = [&]<class Plain, class Special = Plain>(bool isPlain = true) -> Ptr<Weapon4Battle> {
        if (isPlain) return New<Plain>(weaponId, guid, entryInfo);
        return New<Special>(weaponId, guid, entryInfo);
    };
    switch (row->weaponType) {
        case WeaponType::Pistol:
            return create.operator()<Pistol>();
        case WeaponType::Rifle:
            // Any subtype other than Normal gets the special class; the same holds for shotguns
            // and RPGs below.
            return create.operator()<Rifle, Rifle_Electricity>(row->rifleType == RifleType::Normal);
        case WeaponType::ShotGun:
            return create.operator()<ShotGun, ShotGun_Viscoelastic>(row->shotGunType == ShotGunType::Normal);
        case WeaponType::RPG:
            return create.operator()<RPG, RPG_Fission>(row->rpgType == RPGType::Normal);
        case WeaponType::Sniper:
            return create.operator()<Sniper>();
    }
    // Reached when the row's type matches none of the cases, so callers must expect null.
    return nullptr;
}

}  // namespace Game
