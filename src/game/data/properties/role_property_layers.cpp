/*
 * Computes the layers that make up a role's figures, from configuration tables and the player's
 * progress. Level-up and rank-up read the same RoleUpgradData rows but different elements of their
 * increment texts. The DNA and skin layers take shares of a growth base that the caller passes in,
 * so it must be complete before they are filled. The ForAIPlayer variants do the work from
 * explicit arguments, and the plain ones feed them the player's row.
 */
#include "game/data/properties/role_property_layers.h"

#include "engine/base/text.h"
#include "framework/core/log/game_log.h"
#include "framework/core/text/number_ex.h"
#include "framework/core/text/splite_key.h"
#include "framework/core/text/type_cast_ex.h"
#include "game/data/config/role_data.h"
#include "game/data/config/skin_data.h"
#include "game/data/data_system.h"
#include "game/data/player/player_data.h"
#include "game/data/properties/property_change.h"

namespace Game {
namespace {

/// In an increment text, the level's own growth comes first, and then the bonus of each RankType by its number.
constexpr std::size_t kLevelElement = 0;

// The callers dereference the result at once, so the player table must already hold a row.
Ptr<PlayerData> Player() {
    return DataSystem::GetPlayerTable<PlayerData>()->First();
}

/// Adds one element of each of the row's increment texts, which are the columns named like a property.
void AddIncrements(RoleChangableProperty& layer, const RoleUpgradData& row, std::size_t element) {
    // Columns are matched to properties by name, so a property without a column, or with an empty
    // text, gets no increment.
    for (const auto& property : RoleChangableProperty::Fields()) {
        const Field* column = TypeOf<RoleUpgradData>().FindField(property.name);
        const std::string text = column ? column->Get(row).ToString() : "";
        if (text.empty()) continue;

        const std::vector<std::string> increments = Split(text, SpliteKey::splite1);
        if (element >= increments.size()) {
            GameLog::LogErrorFormat("RoleUpgradData {0}: {1} has no element {2}", row.ID, property.name, element);
            continue;
        }
        const std::string& increment = increments[element];
        const double amount = property.IsInt() ? static_cast<double>(ToInt(increment)) : ToFloat(increment);
        // Adding lets rows accumulate. If a text's elements are 10, 4 and 6, element 0 adds 10 for
        // the level and element 2 adds 6 for the RankType numbered 2.
        property.Put(layer, property.Get(layer) + amount);
    }
}

// The number later serves as an element index, where a negative one would turn into a huge
// std::size_t.
bool IsRankType(int number) {
    return EnumTypeOf<RankType>().FindMember(number) != nullptr;
}

std::string SkinPropertyConfig(int skinId, int enhanceLevel) {
    const auto row = DataSystem::GetConfigTable<SkinEnhanceData>()->Where(
        [&](const SkinEnhanceData& data) { return data.skinId == skinId && data.level == enhanceLevel; });
    // An empty text parses to no changes, so a skin without a row for this level leaves its layer
    // as it was.
    return row ? row->propertyConfig : "";
}

}  // namespace

RoleBasicProperty& RoleBasicProperty::InitProperty(const RoleData& roleData) {
    // Overwrites all the numbers but leaves isInitDamage alone, as it belongs to no group.
    TakeNumbers(roleData);
    return *this;
}

RoleLevelUpProperty& RoleLevelUpProperty::InitProperty() {
    return InitPropertyForAIPlayer(Player()->curLevel);
}

RoleLevelUpProperty& RoleLevelUpProperty::UpdateProperty() {
    // Level-up adds to what is there, so without this the increments of earlier levels would count
    // again.
    Reset();
    return InitProperty();
}

RoleLevelUpProperty& RoleLevelUpProperty::InitPropertyForAIPlayer(int level) {
    for (const auto row : DataSystem::GetConfigTable<RoleUpgradData>()->Rows()) {
        // Every row up to the level counts, not just the level's own: increments of 10, 12 and 15
        // for levels 1 to 3 give 22 at level 2.
        if (row->level <= level) AddIncrements(*this, *row, kLevelElement);
    }
    return *this;
}

RoleRankUpProperty& RoleRankUpProperty::InitProperty() {
    return InitPropertyForAIPlayer(Player()->rankUpPath, Player()->rankUpTypes);
}

RoleRankUpProperty& RoleRankUpProperty::UpdateProperty() {
    Reset();
    return InitProperty();
}

RoleRankUpProperty& RoleRankUpProperty::InitPropertyForAIPlayer(std::string_view rankUpPath,
                                                                std::string_view rankUpTypes) {
    // No rank-ups yet: the layer stays as it is, which after UpdateProperty's Reset means all
    // zeros.
    if (rankUpPath.empty() || rankUpTypes.empty()) return *this;

    const std::vector<int> levels = TypeCastEx::ToIntList(Split(rankUpPath, SpliteKey::splite1));
    const std::vector<int> types = TypeCastEx::ToIntList(Split(rankUpTypes, SpliteKey::splite1));
    const auto table = DataSystem::GetConfigTable<RoleUpgradData>();
    // The two lists run in parallel. Levels 5 and 10 with types 1 and 3 add element 1 of the level
    // 5 row and element 3 of the level 10 row. A level without a valid type is logged and skipped,
    // and surplus types are ignored.
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (i >= types.size() || !IsRankType(types[i])) {
            GameLog::LogErrorFormat("The rank-up at level {0} has no valid type in \"{1}\"", levels[i], rankUpTypes);
            continue;
        }
        const auto row = table->Where([&](const RoleUpgradData& data) { return data.level == levels[i]; });
        // A level that has no row is passed over without a log entry.
        if (row) AddIncrements(*this, *row, types[i]);
    }
    return *this;
}

RoleDNAProperty& RoleDNAProperty::InitProperty(const RoleChangableProperty& growBasicProperty) {
    return InitPropertyForAIPlayer(growBasicProperty, Player()->curBasePropertyEnhance);
}

// Sets just these five numbers and leaves the rest alone. It assigns instead of adding, so
// repeating it does not accumulate.
RoleDNAProperty& RoleDNAProperty::InitPropertyForAIPlayer(const RoleChangableProperty& growBasicProperty,
                                                          float addPercent) {
    // addPercent is a fraction. With 0.1 and a base of 107, rounding gives 11, whereas a skin's
    // percentage goes through Put, which truncates to 10.
    r_maxHp = FloatEx::ToIntRound(addPercent * growBasicProperty.r_maxHp);
    r_maxArmor = FloatEx::ToIntRound(addPercent * growBasicProperty.r_maxArmor);
    w_critProb = addPercent * growBasicProperty.w_critProb;
    w_weakDamage = addPercent * growBasicProperty.w_weakDamage;
    w_critDamage = addPercent * growBasicProperty.w_critDamage;
    return *this;
}

RoleSkinProperty& RoleSkinProperty::InitProperty(const RoleChangableProperty& growBasicProperty, int skinId,
                                                 int enhanceLevel) {
    // Replaces only the properties that the text lists, and the layer is not cleared first.
    ApplyPropertyChanges(SkinPropertyConfig(skinId, enhanceLevel), growBasicProperty, *this, "角色皮肤属性");
    return *this;
}

RoleMeleeWeaponSkinProperty& RoleMeleeWeaponSkinProperty::InitProperty(const RoleChangableProperty& growBasicProperty,
                                                                       int skinId, int enhanceLevel) {
    // Takes its text from the same table as role skins. The prefix makes each entry's property
    // name appear in the log before it is applied, even when the set has no such property.
    ApplyPropertyChanges(SkinPropertyConfig(skinId, enhanceLevel), growBasicProperty, *this, "角色近战武器皮肤属性",
                         "propertyName = ");
    return *this;
}

}  // namespace Game
