/*
 * Builds display strings for a pet: a clock text, its name and the description of its role skill.
 * Nothing is kept between calls; the texts come from the pet, the configuration tables and the
 * localisation. SkillDescribe does the most: it splits the row's values, may replace one with a
 * figure worked out from the pet's damage, may tint them, and puts them into the localised
 * sentence.
 */
#include "game/pets/pet_texts.h"

#include <vector>

#include "engine/base/text.h"
#include "engine/core/format.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/number_ex.h"
#include "framework/core/text/splite_key.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/ui/localization/localization_mgr.h"
#include "game/data/config/role_data.h"
#include "game/data/data_system.h"
#include "game/items/item_system.h"
#include "game/pets/pet.h"

namespace Game::PetTexts {
namespace {

constexpr std::size_t kDescribeValues = 4;
/// The arc shooter's second value is a share of its damage, kept in the skill's second argument.
constexpr std::size_t kDamageShareValue = 1;
constexpr unsigned kDamageDecimals = 2;

constexpr int kSecondsPerMinute = 60;
constexpr int kSecondsPerHour = 3600;
constexpr int kHoursPerDay = 24;

// Resizing makes indices 0 to 3 valid for SkillDescribe whatever the row holds: two configured
// values gain two empty strings, and a fifth would be dropped.
std::vector<std::string> DescribeValues(const RoleSkillUpgradData& row) {
    std::vector<std::string> parts = Split(row.describeValue, SpliteKey::splite1);
    parts.resize(kDescribeValues);
    return parts;
}

// A share of 0.5 with a damage of 120 gives 60. If the row has no second argument, the share
// counts as 0.
std::string DamageShare(const Pet& pet, const RoleSkillUpgradData& row) {
    const std::vector<std::string> args = Split(row.args, SpliteKey::splite1);
    const float share = args.size() > kDamageShareValue ? TypeCastEx::ToFloat(args[kDamageShareValue]) : 0.f;
    return FloatEx::ToFastString(share * pet.petProperty.damage, kDamageDecimals);
}

}  // namespace

std::string Clock(int seconds) {
    // The hour wraps at 24, so whole days drop out: for 90061 s, 90061 / 3600 is 25, and 25 % 24
    // leaves 1.
    const int hours = seconds / kSecondsPerHour % kHoursPerDay;
    const int minutes = seconds / kSecondsPerMinute % kSecondsPerMinute;
    return Format("{0}:{1}:{2}", fmt::format("{:02}", hours), fmt::format("{:02}", minutes),
                  fmt::format("{:02}", seconds % kSecondsPerMinute));
}

// Translates whatever stored name is a text key, whereas StoredName translates just the key of the
// pet's own kind.
std::string DisplayName(const Pet& pet) {
    const std::string& name = pet.petInfo->playerPetData->name;
    return LocalizationMgr::IsContainsKey(name) ? ToLocalizationText(name) : name;
}

std::string StoredName(const Pet& pet) {
    const std::string& name = pet.petInfo->playerPetData->name;
    const Ptr<PetData>& kind = pet.petInfo->basicData;
    // Without a kind there is no key to compare with, so the stored name is returned unchanged.
    return kind && name == kind->name ? ToLocalizationText(kind->name) : name;
}

std::string SkillDescribe(const Pet& pet, const RoleSkillUpgradData& row, SkillValues values) {
    const Ptr<RoleSkillData> skill = DataSystem::GetConfigTable<RoleSkillData>()->Where(
        [&row](const RoleSkillData& data) { return data.ID == row.skillId; });
    if (!skill) return "";

    std::vector<std::string> parts = DescribeValues(row);
    const Ptr<PetData>& kind = pet.petInfo->basicData;
    // Must come before the tinting below, so that the worked-out figure gets its colour tag in
    // Column mode. Card mode keeps the configured value.
    if (values != SkillValues::Card && kind && kind->prefab == PetModel::PetQlight) {
        parts[kDamageShareValue] = DamageShare(pet, row);
    }
    if (values != SkillValues::Information) {
        // "#RRGGBB", without the opacity.
        constexpr std::size_t kRgbLength = 7;
        // A pet without a kind is tinted as Gray quality.
        const Color quality = ItemSystem::GetColorByQuality(kind ? kind->quality : Quality::Gray);
        const std::string colour = quality.ToString().substr(0, kRgbLength);
        for (std::string& part : parts) {
            part = Format("<color={0}>{1}</color>", colour, part);
        }
    }
    return ToLocalizationTextFormat(skill->describe, parts[0], parts[1], parts[2], parts[3]);
}

}  // namespace Game::PetTexts
