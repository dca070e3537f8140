#pragma once

#include <string>

#include "engine/core/value.h"
#include "game/data/enums/damage_enums.h"
#include "game/role/damage/damagable.h"

namespace Game {

class BattleEntryCtrl;

TORVEX_FLAGS(DamageMode, Normal = 1, Crit = 2, Weak = 4);

/// Why a record is computed again.
TORVEX_ENUM(CalculateDamageMode, RoleWeapon2MonsterDamagePart = 0, RoleWeapon2MammonCore = 1);

/// One hit. Its kind computes the value when it is made.
class DamageInfo : public Object {
public:
    template <class T>
    static Ptr<T> CreateDamageInfo(Ref<IDamageMaker> damageMaker, Ref<IDamagable> damagable, DamageType damageType,
                                   std::string damageSubType, float value, Vector3 dir, float force,
                                   const Args& args = {}) {
        return CreateDamageInfo<T>(damageMaker, damagable, damageType, std::move(damageSubType), value, dir, force, 0,
                                   0, Vector3(0), args);
    }

    template <class T>
    static Ptr<T> CreateDamageInfo(Ref<IDamageMaker> damageMaker, Ref<IDamagable> damagable, DamageType damageType,
                                   std::string damageSubType, float value, Vector3 dir, float force,
                                   float explosionRadius, float explosionUpwardsModifier, Vector3 explosionPoint,
                                   const Args& args = {}) {
        const Ptr<T> hit = New<T>();
        DamageInfo& record = *hit;
        record.Init(damageMaker, damagable, damageType, std::move(damageSubType), value, dir, force);
        record.explosionRadius = explosionRadius;
        record.explosionUpwardsModifier = explosionUpwardsModifier;
        record.explosionPoint = explosionPoint;
        record.InitArgs(args);
        return hit;
    }

    virtual void ReCalculateDamage(CalculateDamageMode mode, const Args& args) {}
    /// The entries that react to this hit, if any.
    virtual Ref<BattleEntryCtrl> GetEntryCtrl() const { return nullptr; }

    void SetDamageValue(float value) { damageValue = value; }
    /// The factor that the target's reduction leaves; always above 0.
    float GetDamageReduction() const;
    /// That factor times the maker's boost; 1 for a hit without type or sub-kind.
    float DamageBR() const;

    Ref<IDamageMaker> damageMaker;
    Ref<IDamagable> damagable;
    DamageType damageType = DamageType::None;
    /// The name of the sub-kind, such as "Pistol" or "Flame".
    std::string damageSubType;
    float damageValue = 0;
    float damageForce = 0;
    /// Always horizontal.
    Vector3 damageDir{0};
    Vector3 explosionPoint{0};
    float explosionRadius = 0;
    float explosionUpwardsModifier = 0;

protected:
    virtual void InitArgs(const Args& args) = 0;

private:
    void Init(Ref<IDamageMaker> maker, Ref<IDamagable> target, DamageType type, std::string subType, float value,
              Vector3 dir, float force);
};

/// The maker's value as it is, without boost or reduction.
class DamageInfo_Normal final : public DamageInfo {
    void InitArgs(const Args& args) override {}
};

/// Arguments: the maker and the amount, which is reduced.
class DamageInfo_Buff final : public DamageInfo {
    void InitArgs(const Args& args) override;
};

}  // namespace Game
