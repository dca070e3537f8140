/*
 * Creates hits between dummies whose boost and reduction figures are set by hand, and checks the
 * resulting damage, reduction factor and direction. The weapon test recalculates each hit against
 * a damage part that may be a weak spot, while the reduction test reads the factor straight from a
 * plain hit.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "game/data/config/equipment_data.h"
#include "game/data/properties/monster_property.h"
#include "game/data/properties/role_property.h"
#include "game/role/damage/damage_info.h"
#include "game/role/damage/damage_kinds.h"
#include "game/role/damage/damage_part.h"

namespace Game {
namespace {

/// Deals with the boost of its figures, and takes hits with the reduction of its own.
class Dummy final : public Object, public IDamageMaker, public IDamagable {
public:
    // The dummy has no place, agent or buffs to offer, so these tests depend on the figures alone.
    Ref<SceneObject> location() const override { return nullptr; }
    const IDamageBoost* damageBoost() const override { return &figures; }

    Ref<IAgent> agent() const override { return nullptr; }
    Ref<IBuffer> buffer() const override { return nullptr; }
    const IDamageReduction* damageReduction() const override { return &defence; }
    Ref<SceneObject> Trans() const override { return nullptr; }
    bool canHurt() const override { return true; }
    void OnHurt(Ptr<DamageInfo>) override {}
    void OnExplosionHurt(Ptr<DamageInfo>) override {}

    RoleChangableProperty figures;
    MonsterChangableProperty defence;
};

TEST(RoleWeaponDamageTest, BoostReductionCriticalAndWeakSpotMultiply) {
    const auto dummy = New<Dummy>();
    dummy->figures.w_damage = 100;
    // Chosen to cancel the reduction set below: 1.25 * 0.8 = 1. The 100 damage of a plain hit
    // stays 100, and the other cases show just their critical and weak spot factors.
    dummy->figures.DamageBoost_Weapon_Rifle = 0.25f;
    dummy->figures.w_critProb = 1;
    dummy->figures.w_critDamage = 1.5f;
    dummy->figures.w_weakDamage = 2;
    dummy->defence.DamageReduction_Weapon_Rifle = 0.2f;
    const auto rifle = New<WeaponData>();
    rifle->weaponType = WeaponType::Rifle;

    const Ref<SceneObject> body = SceneObject::Create("Body");
    const Ref<DamagePart> zone = body->AddComponent<DamagePart>();
    struct Case {
        bool isWeak;
        float critProb;
        float expected;
    };
    // A critical hit gives 100 * 1.5 and a weak spot 100 * 2. Together they make 250, not 300: the
    // two bonuses are added, 1 + 0.5 + 1 = 2.5.
    for (const auto& [isWeak, critProb, expected] :
         {Case{false, 0, 100}, {false, 1, 150}, {true, 0, 200}, {true, 1, 250}}) {
        SCOPED_TRACE(expected);
        // A chance of 0 or 1 leaves nothing to luck. It has to be set before the hit is created,
        // as the figures are boxed there.
        dummy->figures.w_critProb = critProb;
        zone->isWeak = isWeak;
        const auto hit = DamageInfo::CreateDamageInfo<DamageInfo_RoleWeapon>(
            dummy, dummy, DamageType::Weapon, "Rifle", 100, Vector3(0, 0, 1), 0, {rifle, Value::Box(dummy->figures)});
        hit->ReCalculateDamage(CalculateDamageMode::RoleWeapon2MonsterDamagePart, {zone});
        EXPECT_FLOAT_EQ(hit->damageValue, expected);
    }
}

TEST(DamageReductionTest, ReductionIsLinearUpToFourFifthsAndThenFallsOff) {
    const auto target = New<Dummy>();
    struct Case {
        float sum;
        float factor;
    };
    // Up to 0.8 the factor is 1 - sum, and a negative sum raises the damage, as -0.4 gives 1.2. A
    // sum of 1 still lets a sixth through instead of nothing.
    for (const auto& [sum, factor] : {Case{0.8f, 0.2f}, {0, 1}, {1, 1.0f / 6}, {-0.4f, 1.2f}}) {
        SCOPED_TRACE(sum);
        // Half goes to the general reduction and half to that for rifles, which shows that the two
        // are added before the curve applies.
        target->defence.damageReduction = sum / 2;
        target->defence.DamageReduction_Weapon_Rifle = sum / 2;
        // No maker is needed to read the reduction. The direction (1, 5, 0) has a large upward
        // part, which must be gone from damageDir.
        const auto hit = DamageInfo::CreateDamageInfo<DamageInfo_Normal>(nullptr, target, DamageType::Weapon, "Rifle",
                                                                         100, Vector3(1, 5, 0), 0);
        EXPECT_NEAR(hit->GetDamageReduction(), factor, 1e-6);
        EXPECT_EQ(hit->damageDir, Vector3(1, 0, 0)) << "a hit pushes only sideways";
    }
}

}  // namespace
}  // namespace Game
