/*
 * Fills in the common part of a hit and works out the factors that scale it. Init stores the
 * figures first, because InitArgs of the concrete kind then reads the type, maker and target from
 * them. The target's reduction and the maker's boost are looked up by damage type and sub-kind.
 */
#include "game/role/damage/damage_info.h"

#include "engine/base/log.h"
#include "engine/core/format.h"
#include "framework/core/text/type_cast_ex.h"
#include "game/data/properties/property_groups.h"

namespace Game {
namespace {

/// Above this sum, further reduction has diminishing returns.
constexpr float kLinearReductionLimit = 0.8f;

// A property that is missing is logged and counts as 0, so the hit still goes through.
float OrReport(std::optional<float> value, std::string_view group, const DamageInfo& hit) {
    if (!value) Log::Error(Format("There is no property {0}_{1}_{2}", group, hit.damageType, hit.damageSubType));
    return value.value_or(0);
}

}  // namespace

void DamageInfo::Init(Ref<IDamageMaker> maker, Ref<IDamagable> target, DamageType type, std::string subType,
                      float value, Vector3 dir, float force) {
    damageMaker = maker;
    damagable = target;
    damageType = type;
    damageSubType = std::move(subType);
    damageValue = value;
    // The vertical part is dropped without normalising again, so a steep hit keeps a shorter
    // direction.
    damageDir = {dir.x, 0, dir.z};
    damageForce = force;
}

float DamageInfo::GetDamageReduction() const {
    const IDamageReduction* reduction = damagable ? damagable->damageReduction() : nullptr;
    if (!reduction) return 1;

    const float sum = reduction->DamageReduction_Base() +
                      OrReport(reduction->GetDamageReduction(damageType, damageSubType), "DamageReduction", *this);
    // The curves meet at the limit: 1 - 0.8 and 1 / (1 + 5 * 0.8) both give 0.2. A sum of 1 leaves
    // about 0.167.
    if (sum > kLinearReductionLimit) return static_cast<float>(1 / (1 + 5.0 * sum));
    // A negative sum is a vulnerability and counts by half: -0.4 gives a factor of 1.2.
    return sum >= 0 ? 1 - sum : 1 - 0.5f * sum;
}

float DamageInfo::DamageBR() const {
    if (damageType == DamageType::None || damageSubType.empty()) return 1;

    const IDamageBoost* boost = damageMaker ? damageMaker->damageBoost() : nullptr;
    const float extra = boost ? OrReport(boost->GetDamageBoost(damageType, damageSubType), "DamageBoost", *this) : 0;
    return (1 + extra) * GetDamageReduction();
}

void DamageInfo_Buff::InitArgs(const Args& args) {
    damageValue = ToFloat(args.at(1)) * GetDamageReduction();
}

}  // namespace Game
