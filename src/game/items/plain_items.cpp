/*
 * Carries out what happens when packages are used and when chests or eggs are bought. Packages pay
 * straight into PlayerSystem. A chest turns the text of its row into ranges and ids, and its
 * purchase goes through ItemSystem::OpenDealChest unit by unit. Eggs try PetSystem first and leave
 * the rest to the purchase handling of ItemInfo.
 */
#include "game/items/plain_items.h"

#include "engine/core/format.h"
#include "framework/core/text/splite_key.h"
#include "framework/ui/guide/guide_mgr.h"
#include "game/items/item_system.h"
#include "game/pets/pet_system.h"
#include "game/progression/player_system.h"

namespace Game {
namespace {

constexpr int kPetGuide = 1901;

std::string RangeFault(std::string_view field, std::string_view text) {
    return Format("its {0} \"{1}\" is no range of two whole numbers from 0 up, the lower first", field, text);
}

}  // namespace

// Stops at the first field that does not parse. `contents` is written only after all three have
// parsed, so a failed call leaves it as it was.
std::string DealChestInfo::ReadContents(DealChestContents& contents) const {
    const std::optional<AmountRange> gold = ParseAmountRange(basicData->dealGold);
    if (!gold) return RangeFault("dealGold", basicData->dealGold);
    const std::optional<AmountRange> soul = ParseAmountRange(basicData->soulFragment);
    if (!soul) return RangeFault("soulFragment", basicData->soulFragment);
    const std::optional<std::vector<int>> packageIds = ParseIds(dropPackage, SpliteKey::splite4);
    if (!packageIds) return Format("its dropPackage \"{0}\" holds an id that is no whole number", dropPackage);
    contents = {*gold, *soul, *packageIds};
    return "";
}

std::optional<DealChestContents> DealChestInfo::Contents() const {
    DealChestContents contents;
    const std::string fault = ReadContents(contents);
    if (fault.empty()) return contents;
    RefuseChest(id, fault);
    return std::nullopt;
}

void DealChestInfo::OnBuySuccess(int count) {
    // Drops the rows of the previous purchase; the callback then appends those of each unit. For a
    // count of 3 the chest is opened three times, and a refused opening adds no rows.
    given.clear();
    const auto keep =
        Bind(this, [this](const ItemShows& rows) { given.insert(given.end(), rows.begin(), rows.end()); });
    for (int unit = 0; unit < count; ++unit) {
        ItemSystem::Instance().OpenDealChest(this, keep);
    }
}

bool GoldPackageInfo::OnUse(int /*count*/) {
    PlayerSystem::Instance().AddCurrency(0, basicData->goldCount, 0, 0);
    return true;
}

bool ExpPackageInfo::OnUse(int /*count*/) {
    PlayerSystem::Instance().TryLevelUp(basicData->exp);
    return true;
}

bool PetEggInfo::HatchesOnArrival() {
    return GuideMgr::IsGuideDone(kPetGuide);
}

bool PetEggInfo::TryHatch() {
    // The pet system answers before it returns.
    bool isHatched = false;
    PetSystem::Instance().AddPet(id, Bind(this, [&isHatched](bool isBorn) { isHatched = isBorn; }), false);
    return isHatched;
}

void PetEggInfo::OnBuySuccess(int count) {
    // At most one egg of a purchase hatches here. Of 3 bought, one may hatch and 2 go on to
    // ItemInfo; a single egg that hatches leaves 0, and ItemInfo is not called.
    if (HatchesOnArrival() && TryHatch()) --count;
    if (count > 0) ItemInfo::OnBuySuccess(count);
}

}  // namespace Game
