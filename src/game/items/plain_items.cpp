#include "game/items/plain_items.h"

#include "framework/ui/guide/guide_mgr.h"
#include "game/pets/pet_system.h"
#include "game/progression/player_system.h"

namespace Game {
namespace {

constexpr int kPetGuide = 1901;

}  // namespace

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
    if (HatchesOnArrival() && TryHatch()) --count;
    if (count > 0) ItemInfo::OnBuySuccess(count);
}

}  // namespace Game
